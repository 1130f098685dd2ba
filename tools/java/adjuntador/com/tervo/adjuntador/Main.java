package com.tervo.adjuntador;

import fenix.conversores.comun.Ficheros;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.Paths;
import org.apache.pdfbox.io.MemoryUsageSetting;
import org.apache.pdfbox.pdfparser.PDFStreamParser;
import org.apache.pdfbox.pdmodel.PDDocument;
import org.apache.pdfbox.pdmodel.PDPage;

/**
 * The attachment tool. Arguments: the output, the file the user chose, and
 * the work copy of it. The work copy is checked as a PDF (it opens, it has
 * pages, and their contents can be read) and copied to the output. A failure
 * leaves no output and writes its reason to the error file, the output's
 * name followed by ".txt"; the chosen file is only named, never opened.
 */
public final class Main {

    static final String EXTENSION_ERROR = ".txt";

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

    /** The document opens, has at least one page, and every page's contents parse. */
    static void comprobar(Path pdf) throws IOException {
        if (!Files.isRegularFile(pdf)) {
            throw new NoSuchFileException(pdf.toString());
        }
        try (PDDocument documento = PDDocument.load(pdf.toFile(), MemoryUsageSetting.setupMainMemoryOnly())) {
            int paginas = documento.getNumberOfPages();
            if (paginas < 1) {
                throw new IOException("el documento no tiene páginas");
            }
            int numero = 0;
            for (PDPage pagina : documento.getPages()) {
                ++numero;
                try {
                    new PDFStreamParser(pagina).parse();
                } catch (IOException e) {
                    throw new IOException("la página " + numero + " no se puede leer: " + Ficheros.motivo(e), e);
                }
            }
        }
    }

    /** The file name part of a path as typed, whatever characters it holds. */
    static String nombre(String ruta) {
        return ruta.substring(ruta.lastIndexOf('/') + 1);
    }
}
