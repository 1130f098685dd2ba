package com.tervo.adjuntador;

import fenix.conversores.comun.Ficheros;
import java.io.IOException;
import java.io.RandomAccessFile;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Collections;
import java.util.IdentityHashMap;
import java.util.List;
import java.util.Set;
import java.util.regex.Pattern;
import org.apache.pdfbox.cos.COSArray;
import org.apache.pdfbox.cos.COSBase;
import org.apache.pdfbox.cos.COSDictionary;
import org.apache.pdfbox.cos.COSName;
import org.apache.pdfbox.cos.COSObject;
import org.apache.pdfbox.cos.COSStream;
import org.apache.pdfbox.io.MemoryUsageSetting;
import org.apache.pdfbox.pdfparser.PDFStreamParser;
import org.apache.pdfbox.pdmodel.PDDocument;
import org.apache.pdfbox.pdmodel.PDPage;

/**
 * The attachment tool. Arguments: the output, the file the user chose, and
 * the work copy of it. The work copy is checked as a PDF that can be read
 * whole (see comprobar) and copied to the output. A failure
 * leaves no output and writes its reason to the error file, the output's
 * name followed by ".txt"; the chosen file is only named, never opened.
 */
public final class Main {

    static final String EXTENSION_ERROR = ".txt";
    /** The bytes at the end of a file where the library looks for startxref. */
    private static final int COLA = 2048;
    private static final Pattern FIN_REFERENCIAS = Pattern.compile("startxref\\s+\\d");
    private static final int PROFUNDIDAD_MAXIMA = 256;

    private Main() {
    }

    public static void main(String[] args) {
        if (args.length != 3) {
            System.err.println("Uso: com.tervo.adjuntador.Main <salida> <fichero elegido> <copia de trabajo>");
            System.exit(2);
        }
        Path salida = Paths.get(args[0]);
        Path error = salida.resolveSibling(salida.getFileName() + EXTENSION_ERROR);
        try {
            // Neither the output nor the error file of an earlier run may speak for this one.
            Files.deleteIfExists(error);
            Files.deleteIfExists(salida);
            comprobar(Paths.get(args[2]));
            // Whole or absent: the attachment takes an output as the sign of success.
            Ficheros.escribirAtomico(salida, destino -> Files.copy(Paths.get(args[2]), destino));
        } catch (Exception | LinkageError e) {
            String motivo = "No se ha podido adjuntar '" + nombre(args[1]) + "': " + Ficheros.motivo(e);
            System.err.println(motivo);
            try {
                Files.deleteIfExists(salida);
                Files.writeString(error, motivo + System.lineSeparator(), StandardCharsets.UTF_8);
            } catch (IOException sinFicheroDeError) {
                System.err.println("No se puede escribir el fichero de error: " + Ficheros.motivo(sinFicheroDeError));
            }
            System.exit(1);
        }
    }

    /**
     * The document can be read whole: it opens (damage a reader repairs,
     * such as a wrong startxref or wrong offsets, may pass), the file still
     * ends with the pointer to its cross-references, every node of its page
     * tree can be reached, it has at least one page, and every page's
     * contents are there and parse. A file cut short, as a download that
     * stopped, has lost its end: the library would make a document up from
     * the objects it finds, which no reader of the agency would open.
     */
    static void comprobar(Path pdf) throws IOException {
        if (!Files.isRegularFile(pdf)) {
            throw new NoSuchFileException(pdf.toString());
        }
        try (PDDocument documento = PDDocument.load(pdf.toFile(), MemoryUsageSetting.setupMainMemoryOnly())) {
            if (!terminaConReferencias(pdf)) {
                throw new IOException("el documento está incompleto: no termina con la posición de sus referencias"
                        + " cruzadas (startxref)");
            }
            COSBase arbol = documento.getDocumentCatalog().getCOSObject().getDictionaryObject(COSName.PAGES);
            if (!(arbol instanceof COSDictionary)) {
                throw new IOException("el documento no tiene árbol de páginas");
            }
            List<COSDictionary> paginas = new ArrayList<>();
            recorrer((COSDictionary) arbol, paginas, Collections.newSetFromMap(new IdentityHashMap<>()), 0);
            if (paginas.isEmpty()) {
                throw new IOException("el documento no tiene páginas");
            }
            int numero = 0;
            for (COSDictionary pagina : paginas) {
                ++numero;
                try {
                    comprobarContenido(pagina);
                    new PDFStreamParser(new PDPage(pagina)).parse();
                } catch (IOException e) {
                    throw new IOException("la página " + numero + " no se puede leer: " + Ficheros.motivo(e), e);
                }
            }
        }
    }

    /** Whether "startxref" and a number stand in the file's last bytes, where the library looks for them. */
    static boolean terminaConReferencias(Path pdf) throws IOException {
        try (RandomAccessFile fichero = new RandomAccessFile(pdf.toFile(), "r")) {
            long inicio = Math.max(0, fichero.length() - COLA);
            byte[] cola = new byte[(int) (fichero.length() - inicio)];
            fichero.seek(inicio);
            fichero.readFully(cola);
            return FIN_REFERENCIAS.matcher(new String(cola, StandardCharsets.ISO_8859_1)).find();
        }
    }

    /** Gathers the pages under a node; a node that cannot be reached, or a loop, ends the check. */
    private static void recorrer(COSDictionary nodo, List<COSDictionary> paginas, Set<COSDictionary> vistos,
            int profundidad) throws IOException {
        if (!vistos.add(nodo) || profundidad > PROFUNDIDAD_MAXIMA) {
            throw new IOException("el árbol de páginas forma un ciclo");
        }
        COSBase hijos = nodo.getDictionaryObject(COSName.KIDS);
        if (!(hijos instanceof COSArray)) {
            paginas.add(nodo);
            return;
        }
        for (COSBase hijo : (COSArray) hijos) {
            COSBase valor = hijo instanceof COSObject ? ((COSObject) hijo).getObject() : hijo;
            if (!(valor instanceof COSDictionary)) {
                throw new IOException("la página " + (paginas.size() + 1) + " no se encuentra en el documento");
            }
            recorrer((COSDictionary) valor, paginas, vistos, profundidad + 1);
        }
    }

    /** A page that names contents has them all; one without /Contents is blank. */
    private static void comprobarContenido(COSDictionary pagina) throws IOException {
        if (pagina.getItem(COSName.CONTENTS) == null) {
            return;
        }
        COSBase contenido = pagina.getDictionaryObject(COSName.CONTENTS);
        List<COSBase> partes = new ArrayList<>();
        if (contenido instanceof COSArray) {
            for (COSBase parte : (COSArray) contenido) {
                partes.add(parte instanceof COSObject ? ((COSObject) parte).getObject() : parte);
            }
        } else {
            partes.add(contenido);
        }
        for (COSBase parte : partes) {
            if (!(parte instanceof COSStream)) {
                throw new IOException("su contenido no se encuentra en el documento");
            }
        }
    }

    /** The file name part of a path as typed, whatever characters it holds. */
    static String nombre(String ruta) {
        return ruta.substring(ruta.lastIndexOf('/') + 1);
    }
}
