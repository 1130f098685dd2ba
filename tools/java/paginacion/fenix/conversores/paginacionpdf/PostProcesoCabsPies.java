package fenix.conversores.paginacionpdf;

import fenix.conversores.comun.Ficheros;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * The header and footer post-processor. Arguments, in order: the draft
 * template (empty for a final document), three unused arguments, the
 * templates of the first, even and odd pages, the height in centimetres of
 * the header and footer bands, the number of the first page, how many leading
 * pages stay without header and footer, the merged document, the output PDF
 * and the fonts folder. It writes the output through a temporary file; on
 * failure the output is left as it was and the error text goes to the output
 * name followed by ".txt".
 */
public final class PostProcesoCabsPies {

    /** The program recognises this text as "the output cannot be written". */
    static final String SIN_ACCESO = "El proceso no tiene acceso";

    private static final int ARGUMENTOS = 12;

    private PostProcesoCabsPies() {
    }

    public static void main(String[] args) {
        if (args.length < ARGUMENTOS) {
            System.err.println("Uso: PostProcesoCabsPies <borrador> <> <> <> <inicial> <par> <impar>"
                    + " <banda cm> <primera> <omitidas> <entrada> <salida> [carpeta de fuentes]");
            System.exit(2);
        }
        Path salida;
        Path errores;
        try {
            salida = Paths.get(args[11]);
            errores = salida.resolveSibling(salida.getFileName() + ".txt");
        } catch (RuntimeException e) {
            System.err.println("PostProcesoCabsPies: " + e.getMessage());
            System.exit(1);
            return;
        }
        try {
            // An error file left by an earlier run would fail this one.
            Files.deleteIfExists(errores);
            procesar(args, salida);
        } catch (Exception e) {
            informar(errores, Ficheros.motivo(e));
            System.exit(1);
        }
    }

    private static void procesar(String[] args, Path salida) throws Exception {
        Estampador estampador = new Estampador(
                args[0].isEmpty() ? null : PlantillaXtf.leer(Paths.get(args[0])),
                PlantillaXtf.leer(Paths.get(args[4])),
                PlantillaXtf.leer(Paths.get(args[5])),
                PlantillaXtf.leer(Paths.get(args[6])),
                numero(args[7], "la altura de las bandas") / 2.54f * 72f,
                (int) numero(args[8], "el número de la primera página"),
                (int) numero(args[9], "las páginas sin cabecera"),
                args.length > ARGUMENTOS ? args[ARGUMENTOS] : "");
        byte[] pdf = estampador.estampar(Paths.get(args[10]));
        try {
            Ficheros.escribirAtomico(salida, destino -> destino.write(pdf));
        } catch (Exception e) {
            throw new IOException(SIN_ACCESO + " al archivo '" + salida + "' (" + Ficheros.motivo(e) + ").", e);
        }
    }

    private static float numero(String texto, String que) {
        try {
            return Float.parseFloat(texto.trim().replace(',', '.'));
        } catch (NumberFormatException e) {
            throw new IllegalArgumentException("valor no válido para " + que + ": '" + texto + "'", e);
        }
    }

    private static void informar(Path errores, String texto) {
        System.err.println(texto);
        try {
            Files.writeString(errores, texto, StandardCharsets.UTF_8);
        } catch (IOException e) {
            System.err.println("No se puede escribir '" + errores + "': " + Ficheros.motivo(e));
        }
    }
}
