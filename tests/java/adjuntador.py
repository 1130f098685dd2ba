#!/usr/bin/env python3
"""Runs the attachment tool the way the report attachment starts it (working
folder java/, its class path and class, output, chosen file and work copy)
and checks what it leaves: the output, or the error file and no output.

Usage: adjuntador.py --java JAVA --dir DIST/java --fixtures tests/pdf/fixtures [TestClass...]
"""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

CONFIG = argparse.Namespace()

CLASES = "Didizeredo2.jar:itextpdf-5.1.3.jar:itext-xtra-5.1.3.jar:."
CLASE = "com/tervo/adjuntador/Main"


def fixture(nombre):
    """A PDF written by the PDF library's fixture generator (tests/pdf/fixtures)."""
    with open(os.path.join(CONFIG.fixtures, nombre), "rb") as f:
        return f.read()


def pdf_clasico(paginas, ancho_imagen=0):
    """A classic PDF of as many pages as texts, written as image programs
    write theirs: each page its content stream and, with ancho_imagen, a
    square grey picture of random (incompressible) bytes."""
    azar = random.Random(2019)
    objetos = {1: b"<< /Type /Catalog /Pages 2 0 R >>", 3: b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"}
    hijos = []
    for i, texto in enumerate(paginas):
        pagina, contenido, imagen = 4 + 3 * i, 5 + 3 * i, 6 + 3 * i
        hijos.append(b"%d 0 R" % pagina)
        dibujo = b"BT /F1 14 Tf 72 720 Td (" + texto.encode("latin-1") + b") Tj ET"
        recursos = b"/Font << /F1 3 0 R >>"
        if ancho_imagen:
            dibujo += b" q 400 0 0 400 100 200 cm /Im0 Do Q"
            recursos += b" /XObject << /Im0 %d 0 R >>" % imagen
            datos = azar.randbytes(ancho_imagen * ancho_imagen)
            objetos[imagen] = (b"<< /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceGray"
                               b" /BitsPerComponent 8 /Length %d >>\nstream\n" % (ancho_imagen, ancho_imagen, len(datos))
                               + datos + b"\nendstream")
        objetos[pagina] = (b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << " + recursos +
                           b" >> /Contents %d 0 R >>" % contenido)
        objetos[contenido] = b"<< /Length %d >>\nstream\n" % len(dibujo) + dibujo + b"\nendstream"
    objetos[2] = b"<< /Type /Pages /Kids [" + b" ".join(hijos) + b"] /Count %d >>" % len(paginas)
    datos = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    desplazamientos = {}
    for numero in sorted(objetos):
        desplazamientos[numero] = len(datos)
        datos += b"%d 0 obj\n" % numero + objetos[numero] + b"\nendobj\n"
    inicio = len(datos)
    tamano = max(objetos) + 1
    datos += b"xref\n0 %d\n0000000000 65535 f \n" % tamano
    for numero in range(1, tamano):
        datos += b"%010d 00000 n \n" % desplazamientos[numero] if numero in desplazamientos else b"0000000000 00001 f \n"
    datos += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (tamano, inicio)
    return bytes(datos)


def sin_objeto(pdf, numero):
    """The same file with one object blanked out where it stood: its entry
    still points there, and nothing is found."""
    m = re.search(rb"\n%d 0 obj\n.*?\nendobj\n" % numero, pdf, re.S)
    return pdf[:m.start() + 1] + b" " * (m.end() - m.start() - 2) + pdf[m.end() - 1:]


class Adjuntador(unittest.TestCase):

    def setUp(self):
        self.carpeta = tempfile.mkdtemp(prefix="kolibra-adjuntador-")
        self.addCleanup(shutil.rmtree, self.carpeta)

    def ruta(self, nombre):
        return os.path.join(self.carpeta, nombre)

    def escribir(self, nombre, datos):
        with open(self.ruta(nombre), "wb") as f:
            f.write(datos)
        return self.ruta(nombre)

    def adjuntar(self, nombre, datos):
        """The chosen file, its work copy "pdf_" + name and the run; returns
        the run, the output path and the error file path."""
        elegido = self.escribir(nombre, datos)
        copia = self.ruta("pdf_" + nombre)
        shutil.copy(elegido, copia)
        salida = self.ruta("tmp_" + nombre)
        return self.ejecutar(salida, elegido, copia), salida, salida + ".txt"

    def ejecutar(self, *argumentos):
        # The runtime encodes file names with the locale's character set.
        entorno = dict(os.environ, LC_ALL="C.UTF-8")
        return subprocess.run([CONFIG.java, "-Xmx384M", "-cp", CLASES, CLASE, *argumentos], cwd=CONFIG.dir,
                              env=entorno, capture_output=True, timeout=120)

    def assertAceptado(self, nombre, datos):
        run, salida, error = self.adjuntar(nombre, datos)
        self.assertEqual(run.returncode, 0, run.stderr.decode(errors="replace"))
        with open(salida, "rb") as f:
            self.assertEqual(f.read(), datos)
        self.assertFalse(os.path.exists(error))
        with open(self.ruta(nombre), "rb") as f:
            self.assertEqual(f.read(), datos)

    def assertRechazado(self, nombre, datos, motivo):
        run, salida, error = self.adjuntar(nombre, datos)
        self.assertEqual(run.returncode, 1)
        self.assertFalse(os.path.exists(salida))
        with open(error, encoding="utf-8") as f:
            texto = f.read()
        self.assertIn("No se ha podido adjuntar '%s'" % nombre, texto)
        self.assertIn(motivo, texto)

    def test_un_pdf_se_comprueba_y_se_copia(self):
        self.assertAceptado("Memoria.pdf", fixture("formulario.pdf"))

    def test_nombre_con_comillas_blancos_y_acentos(self):
        self.assertAceptado("Memòria \"final\" d'Ús (v2).pdf", fixture("minimo.pdf"))

    def test_pdf_con_referencias_en_un_flujo(self):
        # As current word processors write them; the PDF library refuses them.
        self.assertAceptado("Moderno.pdf", fixture("xref_stream.pdf"))

    def test_lo_que_no_es_un_pdf_sano_se_rechaza(self):
        casos = [
            ("Text.pdf", b"Hola, mon\n", "End-of-File"),
            ("Buit.pdf", b"", "End-of-File"),
            ("Tallat.pdf", fixture("minimo.pdf")[:60], ""),
            ("SensePagines.pdf", fixture("sin_paginas.pdf"), "el documento no tiene páginas"),
        ]
        for nombre, datos, motivo in casos:
            with self.subTest(nombre):
                self.assertRechazado(nombre, datos, motivo)

    def hecho_con(self, programa, *argumentos):
        """Runs a PDF maker of the system on the test's folder; skips without it."""
        if not shutil.which(programa):
            self.skipTest(programa + " is not installed")
        subprocess.run([programa, *argumentos], check=True, cwd=self.carpeta, capture_output=True, timeout=120)

    def variantes(self):
        """Reports as other programs write them: name and bytes."""
        with open(self.ruta("memoria.ps"), "w") as f:
            f.write("/Helvetica findfont 14 scalefont setfont\n"
                    "1 1 6 { 72 700 moveto (Memoria del projecte, pagina ) show 3 string cvs show\n"
                    "72 680 moveto (Text de la memoria que s'adjunta a la sol.licitud.) show showpage } for\n")
        self.hecho_con("gs", "-q", "-dSAFER", "-sDEVICE=pdfwrite", "-o", "gs.pdf", "memoria.ps")
        self.hecho_con("qpdf", "--object-streams=generate", "gs.pdf", "qpdf.pdf")
        self.hecho_con("pdftocairo", "-pdf", "gs.pdf", "cairo.pdf")
        variantes = {}
        for nombre in ("gs.pdf", "qpdf.pdf", "cairo.pdf"):
            with open(self.ruta(nombre), "rb") as f:
                variantes[nombre] = f.read()
        variantes["imatges.pdf"] = pdf_clasico(["Foto %d" % i for i in range(1, 5)], ancho_imagen=300)
        return variantes

    def test_un_pdf_tallat_es_rebutja(self):
        # A download cut short: neither qpdf nor poppler open these, however
        # much of the document's objects they keep.
        for nombre, datos in self.variantes().items():
            with self.subTest(nombre):
                self.assertAceptado(nombre, datos)
            fin = datos.rindex(b"startxref")
            for tall, part in (("meitat", datos[:len(datos) // 2]), ("90", datos[:len(datos) * 9 // 10]),
                               ("sense startxref", datos[:fin])):
                with self.subTest(nombre, tall=tall):
                    self.assertRechazado("Tallat.pdf", part, "")

    def test_el_dany_que_un_lector_repara_passa(self):
        for nombre, datos in self.variantes().items():
            cap, resto = datos.split(b"\n", 1)
            fin = datos.rindex(b"startxref")
            danys = {
                "startxref erroni": datos[:fin] + b"startxref\n%d\n%%%%EOF\n" % (fin // 3),
                "desplaçaments erronis": cap + b"\n% una linia afegida\n" + resto,
                "sense %%EOF": datos[:datos.rindex(b"%%EOF")],
            }
            for dany, danyat in danys.items():
                with self.subTest(nombre, dany=dany):
                    self.assertAceptado(nombre, danyat)

    def test_les_pagines_que_no_es_troben_no_passen(self):
        pdf = pdf_clasico(["Primera", "Segona", "Tercera"])
        self.assertAceptado("Sencer.pdf", pdf)
        # Object 7 is the second page, 8 its contents.
        self.assertRechazado("SensePagina.pdf", sin_objeto(pdf, 7), "la página 2 no se encuentra")
        self.assertRechazado("SenseContingut.pdf", sin_objeto(pdf, 8), "su contenido no se encuentra")

    def test_pdf_con_contrasena(self):
        qpdf = shutil.which("qpdf")
        if not qpdf:
            self.skipTest("qpdf is not installed")
        origen = os.path.join(CONFIG.fixtures, "minimo.pdf")
        cifrado = self.ruta("cifrado.pdf")
        subprocess.run([qpdf, "--encrypt", "usuari", "propietari", "256", "--", origen, cifrado], check=True)
        with open(cifrado, "rb") as f:
            self.assertRechazado("Protegit.pdf", f.read(), "password")

    def test_los_restos_de_una_ejecucion_anterior_no_cuentan(self):
        # An error file left by a failed run goes when a run succeeds...
        self.escribir("tmp_Bo.pdf.txt", b"error anterior")
        run, salida, error = self.adjuntar("Bo.pdf", fixture("minimo.pdf"))
        self.assertEqual(run.returncode, 0)
        self.assertFalse(os.path.exists(error))
        # ...and an output left by a good run goes when a run fails.
        self.escribir("tmp_Dolent.pdf", fixture("minimo.pdf"))
        run, salida, error = self.adjuntar("Dolent.pdf", b"no")
        self.assertEqual(run.returncode, 1)
        self.assertFalse(os.path.exists(salida))
        self.assertTrue(os.path.exists(error))
        self.assertEqual(sorted(n for n in os.listdir(self.carpeta) if n.endswith(".tmp")), [])

    def test_sin_copia_de_trabajo(self):
        salida = self.ruta("tmp_Absent.pdf")
        run = self.ejecutar(salida, self.ruta("Absent.pdf"), self.ruta("pdf_Absent.pdf"))
        self.assertEqual(run.returncode, 1)
        self.assertFalse(os.path.exists(salida))
        with open(salida + ".txt", encoding="utf-8") as f:
            self.assertIn("no existe", f.read())

    def test_argumentos_que_faltan(self):
        run = self.ejecutar(self.ruta("tmp_x.pdf"), self.ruta("x.pdf"))
        self.assertEqual(run.returncode, 2)
        self.assertIn(b"Uso:", run.stderr)
        self.assertEqual(os.listdir(self.carpeta), [])


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--java", required=True)
    parser.add_argument("--dir", required=True)
    parser.add_argument("--fixtures", required=True)
    CONFIG, resto = parser.parse_known_args(namespace=CONFIG)
    unittest.main(argv=[sys.argv[0], "-v"] + resto)
