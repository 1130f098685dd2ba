#!/usr/bin/env python3
"""Drives the Java PDF tools the way the print runs start them and checks
the PDFs they make with poppler's pdfinfo, pdftotext, pdfimages and pdfdetach.

Usage: herramientas_pdf.py --java JAVA --dir DIST/java --fixtures DIR [TestClass...]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

CONFIG = argparse.Namespace()

# The class paths of the three runs, with ":" for the separator and the
# working folder last. The library jars named after ours are not in java/:
# our jars reach Debian's through their manifests, and the runtime skips
# class path entries that are missing.
CP_CONVERTIDOR = ("pdfConv.jar:XMLConv.jar:iText-2.0.8.jar:ss_css2.jar:jdom.jar:xercesImpl.jar:"
                  "xml-apis.jar:saxpath.jar:jaxen-core.jar:jaxen-jdom.jar:.")
CP_PAGINACION = "PaginaMERIX.jar:XMLConv.jar:iText-2.0.8.jar:ss_css2.jar:."
CLASE_UNION = "fenix/conversores/paginacionpdf/PdfMerge"
CLASE_POSTPROCESO = "fenix/conversores/paginacionpdf/PostProcesoCabsPies"
FUENTES = "/usr/share/fonts/truetype/dejavu/"

CODIGO = "KOLIBRA 20190709123456"
SIN_ACCESO = "El proceso no tiene acceso"
ALTO_A4 = 842
BANDA = 71  # 2.5 cm in points: the header and footer bands


def fixture(nombre):
    with open(os.path.join(CONFIG.fixtures, nombre), "rb") as f:
        return f.read()


def sin_imagen(pagina):
    """The first page as the annex print builds it: the picture entry left empty."""
    return re.sub(rb"(codigobarras\.jpg</name>\s*<content>)[^<]*(</content>)", rb"\1\2", pagina)


def ejecutar(*programa, cwd=None, env=None):
    return subprocess.run(list(programa), cwd=cwd, env=env, capture_output=True, timeout=120)


def java(carpeta, classpath, clase, *args):
    # The runtime encodes file names with the locale's character set: under a
    # plain C locale a name such as "Nova sol·licitud" cannot be opened.
    entorno = dict(os.environ, LC_ALL="C.UTF-8")
    return ejecutar(CONFIG.java, "-Xmx384M", "-cp", classpath, clase, *args, cwd=carpeta, env=entorno)


def texto_pdf(pdf, pagina=None, zona=None, crudo=False):
    """Text of the whole PDF, of one page, or of one band of a page (points from the top),
    in reading order or in the order of the page's content (raw)."""
    args = ["pdftotext", "-enc", "UTF-8"] + (["-raw"] if crudo else [])
    if pagina is not None:
        args += ["-f", str(pagina), "-l", str(pagina)]
    if zona is not None:
        y, alto = zona
        args += ["-x", "0", "-y", str(y), "-W", "1000", "-H", str(alto)]
    resultado = ejecutar(*args, pdf, "-")
    assert resultado.returncode == 0, resultado.stderr
    return resultado.stdout.decode("utf-8")


def paginas_pdf(pdf):
    salida = ejecutar("pdfinfo", pdf).stdout.decode()
    return int(re.search(r"^Pages:\s+(\d+)", salida, re.M).group(1))


def pdf_minimo(ruta):
    """A valid one-page PDF written by hand, for runs that need any merged document."""
    objetos = [b"<< /Type /Catalog /Pages 2 0 R >>",
               b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>"]
    datos = bytearray(b"%PDF-1.4\n")
    posiciones = []
    for numero, objeto in enumerate(objetos, 1):
        posiciones.append(len(datos))
        datos += b"%d 0 obj\n%s\nendobj\n" % (numero, objeto)
    xref = len(datos)
    datos += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objetos) + 1)
    for posicion in posiciones:
        datos += b"%010d 00000 n \n" % posicion
    datos += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objetos) + 1, xref)
    with open(ruta, "wb") as f:
        f.write(datos)


class Produccion:
    """One PDF production as the program runs it: work files in java/temporals,
    the converter, the merger and the post-processor, working folder java/."""

    def __init__(self, raiz, fuentes=FUENTES):
        self.raiz = raiz
        self.fuentes = fuentes
        self.java = os.path.join(raiz, "java")
        self.temporales = os.path.join(self.java, "temporals")
        os.makedirs(os.path.join(raiz, "PDF"), exist_ok=True)

    def base(self, salida):
        return os.path.basename(salida).split(".")[0]

    def ruta(self, salida, sufijo):
        return os.path.join(self.temporales, self.base(salida) + sufijo)

    def convertir(self, salida, paginas):
        """Writes the page files and the request, runs the converter, returns the answer."""
        inFiles = ""
        for indice, contenido in enumerate(paginas):
            pagina = self.ruta(salida, "temp%02d.xml" % indice)
            with open(pagina, "wb") as f:
                f.write(contenido)
            inFiles += "<inFile>%s</inFile>" % pagina
        comunicacion = self.ruta(salida, "comunicacion.xml")
        with open(comunicacion, "w", encoding="utf-8") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n<comApp>\n'
                    "<workPaths><inFiles>%s</inFiles></workPaths>\n</comApp>\n" % inFiles)
        self.ultima = java(self.java, CP_CONVERTIDOR, "pdfConv", comunicacion, self.fuentes)
        respuesta = ET.parse(comunicacion).getroot().find("response")
        campos = ("state", "error/code", "error/description")
        return tuple("" if respuesta is None else (respuesta.findtext(c) or "") for c in campos)

    def unir(self, salida):
        self.ultima = java(self.java, CP_PAGINACION, CLASE_UNION,
                           self.temporales, self.ruta(salida, "tempTotal.pdf"))

    def estampar(self, salida, codigo):
        """Header and footer files with the code put in, then the post-processor."""
        for nombre in ("ini", "par", "imp"):
            with open(os.path.join(self.java, "xml_p_%s_codigo.xtf" % nombre), encoding="utf-8") as f:
                lineas = f.read().replace("#codigoMERIX#", codigo).splitlines()
            with open(os.path.join(self.java, "%s_t.xtf" % nombre), "wb") as f:
                f.write("".join(l + "\r\n" for l in lineas).encode("utf-8"))
        borrador = "" if codigo else "xml_borrador.xtf"
        self.ultima = java(self.java, CP_PAGINACION, CLASE_POSTPROCESO, borrador, "", "", "",
                           "ini_t.xtf", "par_t.xtf", "imp_t.xtf", "2.5", "1", "0",
                           self.ruta(salida, "tempTotal.pdf"), salida, self.fuentes)


def carpeta_programa(prueba, fuentes=FUENTES):
    raiz = tempfile.mkdtemp(prefix="kolibra-java-")
    prueba.addClassCleanup(shutil.rmtree, raiz)
    shutil.copytree(CONFIG.dir, os.path.join(raiz, "java"))
    os.makedirs(os.path.join(raiz, "java", "temporals"), exist_ok=True)
    return Produccion(raiz, fuentes)


def permisos(ruta):
    return os.stat(ruta).st_mode & 0o777


def fuentes_pdf(pdf):
    """(name, embedded) of every font of a PDF, as pdffonts lists them."""
    lineas = ejecutar("pdffonts", pdf).stdout.decode().splitlines()[2:]
    return [(linea.split()[0], linea.split()[-5]) for linea in lineas]


class Anexo(unittest.TestCase):
    """An annex of three pages and its draft: the first page, the second, and
    the first again without its picture (as the annex print sends it)."""

    @classmethod
    def setUpClass(cls):
        cls.p = carpeta_programa(cls)
        cls.anexo = os.path.join(cls.p.raiz, "PDF", "Nova sol·licitud.pdf")
        cls.borrador = os.path.join(cls.p.raiz, "PDF", "Esborrany_Nova sol·licitud.pdf")
        pag1 = fixture("formulari_pag1.xml")
        # Left by earlier runs: a page PDF this run does not list, and an error file.
        pdf_minimo(cls.p.ruta(cls.anexo, "temp03.pdf"))
        with open(cls.anexo + ".txt", "w") as f:
            f.write(SIN_ACCESO)

        cls.respuesta = cls.p.convertir(cls.anexo, [pag1, fixture("formulari_pag2.xml"), sin_imagen(pag1)])
        assert cls.respuesta[0] == "0", (cls.respuesta, cls.p.ultima.stderr)
        cls.p.unir(cls.anexo)
        cls.p.estampar(cls.anexo, CODIGO)
        # The draft stamps the same merged pages without a code.
        shutil.copy(cls.p.ruta(cls.anexo, "tempTotal.pdf"), cls.p.ruta(cls.borrador, "tempTotal.pdf"))
        cls.p.estampar(cls.borrador, "")

    def test_respuesta_del_convertidor(self):
        self.assertEqual(self.respuesta, ("0", "0", ""))

    def test_solo_las_paginas_de_la_peticion_en_su_orden(self):
        for pdf in (self.anexo, self.borrador):
            self.assertEqual(paginas_pdf(pdf), 3, pdf)
        self.assertIn("1. Dades de la sol·licitud", texto_pdf(self.anexo, 1))
        self.assertIn("3. Dades de l'empresa", texto_pdf(self.anexo, 2))
        self.assertIn("1. Dades de la sol·licitud", texto_pdf(self.anexo, 3))

    def test_texto_de_cada_pagina_con_letras_catalanas(self):
        esperado = {
            1: ["Sol·licitud d'ajut del programa KOLIBRA 2019", "Cooperativa Fàbrica l'Illa, SCCL",
                "125.000,00 €", "Col·laboració amb l'Escola d'Enginyeria", "tecnològica"],
            2: ["Memòria del projecte", "Proveïdor", "48.250,00 €", "Electrònica Martí, SL",
                "7219 · Altres activitats"],
            3: ["Sol·licitud d'ajut del programa KOLIBRA 2019", "62.500,00 €"],
        }
        for pagina, textos in esperado.items():
            texto = texto_pdf(self.anexo, pagina)
            for t in textos:
                self.assertIn(t, texto, "página %d" % pagina)

    def test_casillas_de_los_campos_de_marca(self):
        texto = texto_pdf(self.anexo, 2)
        self.assertRegex(texto, "\u2612 Sí")
        self.assertRegex(texto, "\u2610 No")

    def test_codigo_en_cabecera_y_pie_de_cada_pagina(self):
        for pagina in (1, 2, 3):
            cabecera = texto_pdf(self.anexo, pagina, (0, BANDA))
            pie = texto_pdf(self.anexo, pagina, (ALTO_A4 - BANDA, BANDA))
            self.assertIn(CODIGO, cabecera, "página %d" % pagina)
            self.assertIn(CODIGO, pie, "página %d" % pagina)
            self.assertIn("Pàgina %d de 3" % pagina, pie)
        self.assertIn("empreses emergents de base tecnològica", texto_pdf(self.anexo, 1, (0, BANDA)))

    def test_marca_de_agua_solo_en_el_borrador(self):
        # The rotated letters come out one a line: compare without blanks.
        self.assertNotIn("ESBORRANY", re.sub(r"\s", "", texto_pdf(self.anexo, crudo=True)))
        for pagina in (1, 2, 3):
            texto = texto_pdf(self.borrador, pagina, crudo=True)
            self.assertIn("ESBORRANY", re.sub(r"\s", "", texto), "página %d" % pagina)
            self.assertIn("Pàgina %d de 3" % pagina, texto)
            for banda in ((0, BANDA), (ALTO_A4 - BANDA, BANDA)):
                self.assertNotIn("KOLIBRA 2019070", texto_pdf(self.borrador, pagina, banda))
        self.assertNotIn("#codigoMERIX#", texto_pdf(self.borrador))

    def test_imagen_del_codigo_de_barras_de_la_propia_pagina(self):
        lista = ejecutar("pdfimages", "-list", self.anexo).stdout.decode().splitlines()[2:]
        imagenes = [linea.split() for linea in lista]
        self.assertEqual([(i[0], i[3], i[4], i[8]) for i in imagenes], [("1", "300", "37", "jpeg")])

    def test_dades_como_fichero_incrustado(self):
        self.assertIn("xmlmerix.xml", ejecutar("pdfdetach", "-list", self.anexo).stdout.decode())
        destino = os.path.join(self.p.raiz, "xmlmerix.xml")
        ejecutar("pdfdetach", "-savefile", "xmlmerix.xml", "-o", destino, self.anexo)
        with open(destino, "rb") as f:
            dades = f.read().decode("utf-8")
        self.assertTrue(dades.startswith('<?xml version="1.0" encoding="UTF-8"?>'))
        self.assertIn("<nom>Cooperativa Fàbrica l'Illa</nom>", dades)

    def test_fuente_incrustada(self):
        fuentes = ejecutar("pdffonts", self.anexo).stdout.decode().splitlines()[2:]
        self.assertTrue(fuentes)
        for linea in fuentes:
            self.assertIn("DejaVuSans", linea)
            self.assertEqual(linea.split()[-5], "yes", linea)  # emb

    def test_ficheros_de_trabajo_solo_del_propietario(self):
        # The page PDFs, the answered exchange file and the merged document
        # hold the applicant's data; the final PDF is the user's and keeps the umask.
        trabajo = [self.p.ruta(self.anexo, n) for n in
                   ("temp00.pdf", "temp01.pdf", "temp02.pdf", "comunicacion.xml", "tempTotal.pdf")]
        for fichero in trabajo:
            self.assertEqual(permisos(fichero), 0o600, fichero)
        self.assertEqual(permisos(self.anexo), 0o644)

    def test_un_fichero_de_error_anterior_no_queda(self):
        self.assertFalse(os.path.exists(self.anexo + ".txt"))
        self.assertFalse(os.path.exists(self.borrador + ".txt"))


class Fuentes(unittest.TestCase):
    """Fonts folders that lack faces: a missing bold or oblique face gives
    way to the regular one, with a line on standard error; without the
    regular face there is no page."""

    PAGINA = ('<?xml version="1.0" encoding="windows-1252"?>\r\n<plec><name>p</name><label>P</label><html xmlns="http://www.w3.org/1999/xhtml"><body>'
              '<p>Text <i>inclinat</i>, <b>negreta</b> i <b><i>totes dues</i></b> · Sol·licitud</p>'
              '</body></html></plec>').encode("windows-1252")

    def produccion(self, caras):
        carpeta = tempfile.mkdtemp(prefix="kolibra-fuentes-")
        self.addCleanup(shutil.rmtree, carpeta)
        for cara in caras:
            shutil.copy(os.path.join(FUENTES, cara), carpeta)
        p = carpeta_programa(self, carpeta + "/")
        salida = os.path.join(p.raiz, "PDF", "Fonts.pdf")
        return p, salida

    def test_caras_que_faltan(self):
        regular, negrita = "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"
        casos = [
            # faces in the folder, faces the converter and the post-processor say they replace
            ([regular, negrita], ["DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"], []),
            ([regular], ["DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"],
             ["DejaVuSans-Bold.ttf"]),
        ]
        for caras, en_conversion, en_estampado in casos:
            with self.subTest(caras):
                p, salida = self.produccion(caras)
                respuesta = p.convertir(salida, [self.PAGINA])
                avisos = p.ultima.stderr.decode("utf-8")
                self.assertEqual(respuesta, ("0", "0", ""), avisos)
                for cara in en_conversion:
                    self.assertIn("No se encuentra la fuente %s; se usa DejaVuSans.ttf" % cara, avisos)
                p.unir(salida)
                p.estampar(salida, CODIGO)
                avisos = p.ultima.stderr.decode("utf-8")
                self.assertEqual(p.ultima.returncode, 0, avisos)
                for cara in en_estampado:
                    self.assertIn("No se encuentra la fuente %s; se usa DejaVuSans.ttf" % cara, avisos)
                texto = texto_pdf(salida)
                self.assertIn("Text inclinat, negreta i totes dues · Sol·licitud", texto)
                self.assertIn(CODIGO, texto)
                for nombre, incrustada in fuentes_pdf(salida):
                    self.assertRegex(nombre, "DejaVuSans(-Bold)?$")
                    self.assertEqual(incrustada, "yes", nombre)

    def test_sin_la_cara_regular_no_hay_pagina(self):
        p, salida = self.produccion(["DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf"])
        estado, codigo, descripcion = p.convertir(salida, [self.PAGINA])
        self.assertEqual((estado, codigo), ("2", "2"))
        self.assertIn("No se encuentra la fuente DejaVuSans.ttf", descripcion)
        self.assertFalse(os.path.exists(p.ruta(salida, "temp00.pdf")))


class Errores(unittest.TestCase):
    """Answers and error files of failed runs."""

    @classmethod
    def setUpClass(cls):
        cls.p = carpeta_programa(cls)

    def test_pagina_que_no_se_puede_convertir(self):
        casos = [("pagina_mal_formada.xml", "XML no válido"),
                 ("imagen_no_valida.xml", "la imagen 'codigobarras.jpg' no es válida")]
        for fixture_rota, motivo in casos:
            with self.subTest(fixture_rota):
                salida = os.path.join(self.p.raiz, "PDF", fixture_rota.replace(".xml", ".pdf"))
                rota = self.p.ruta(salida, "temp01.pdf")
                pdf_minimo(rota)  # an old PDF of the failing page's name
                estado, codigo, descripcion = self.p.convertir(
                    salida, [fixture("formulari_pag2.xml"), fixture(fixture_rota)])
                self.assertEqual((estado, codigo), ("2", "2"))
                self.assertIn(os.path.basename(self.p.ruta(salida, "temp01.xml")), descripcion)
                self.assertIn(motivo, descripcion)
                # No page PDF of the failed run is left to reach a later annex.
                self.assertFalse(os.path.exists(rota))
                self.assertFalse(os.path.exists(self.p.ruta(salida, "temp00.pdf")))

    def test_de_varias_paginas_rotas_se_informa_la_primera_y_no_queda_ninguna(self):
        # The pages are converted side by side: the answer still names the
        # first failing page of the request, and no page of the run is left.
        salida = os.path.join(self.p.raiz, "PDF", "VariasRotas.pdf")
        paginas = [fixture("formulari_pag2.xml"), fixture("imagen_no_valida.xml"),
                   fixture("formulari_pag2.xml"), fixture("pagina_mal_formada.xml"),
                   fixture("formulari_pag2.xml")]
        estado, codigo, descripcion = self.p.convertir(salida, paginas)
        self.assertEqual((estado, codigo), ("2", "2"))
        self.assertIn(os.path.basename(self.p.ruta(salida, "temp01.xml")), descripcion)
        self.assertIn("la imagen 'codigobarras.jpg' no es válida", descripcion)
        self.assertNotIn("temp03", descripcion)
        for indice in range(len(paginas)):
            self.assertFalse(os.path.exists(self.p.ruta(salida, "temp%02d.pdf" % indice)), indice)

    def test_union_y_estampado_tras_una_conversion_fallida(self):
        salida = os.path.join(self.p.raiz, "PDF", "Fallida.pdf")
        self.p.convertir(salida, [fixture("formulari_pag2.xml"), fixture("pagina_mal_formada.xml")])
        pdf_minimo(self.p.ruta(salida, "tempTotal.pdf"))  # an old merged file
        self.p.unir(salida)
        self.assertNotEqual(self.p.ultima.returncode, 0)
        self.assertFalse(os.path.exists(self.p.ruta(salida, "tempTotal.pdf")))
        self.p.estampar(salida, CODIGO)
        self.assertFalse(os.path.exists(salida))
        with open(salida + ".txt", encoding="utf-8") as f:
            error = f.read()
        self.assertIn("FallidatempTotal.pdf", error)
        self.assertNotIn(SIN_ACCESO, error)

    def test_salida_que_no_se_puede_escribir(self):
        # Root may write anywhere: a folder in the output's place still refuses the file.
        salida = os.path.join(self.p.raiz, "PDF", "Ocupada.pdf")
        os.makedirs(salida)
        with open(os.path.join(salida, "dins.txt"), "w") as f:
            f.write("x")
        pdf_minimo(self.p.ruta(salida, "tempTotal.pdf"))
        self.p.estampar(salida, CODIGO)
        self.assertNotEqual(self.p.ultima.returncode, 0)
        with open(salida + ".txt", encoding="utf-8") as f:
            self.assertIn(SIN_ACCESO, f.read())
        self.assertEqual(os.listdir(salida), ["dins.txt"])
        self.assertEqual([n for n in os.listdir(os.path.dirname(salida)) if n.endswith(".tmp")], [])


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--java", required=True)
    parser.add_argument("--dir", required=True)
    parser.add_argument("--fixtures", required=True)
    CONFIG, resto = parser.parse_known_args(namespace=CONFIG)
    # The mode checks compare against what a usual umask gives.
    os.umask(0o022)
    unittest.main(argv=[sys.argv[0], "-v"] + resto)
