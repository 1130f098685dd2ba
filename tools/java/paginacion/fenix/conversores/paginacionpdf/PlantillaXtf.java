package fenix.conversores.paginacionpdf;

import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.Charset;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.EnumSet;
import java.util.List;
import java.util.Locale;
import java.util.Set;

/**
 * A header and footer template (.xtf). One entry a line; blank lines and
 * lines beginning with ";" are skipped:
 *   cabecera|izquierda|normal|text    (zone cabecera or pie; izquierda, centro
 *   pie|derecha|negrita|text           or derecha; normal or negrita)
 *   linea|cabecera                     (a rule under the header or over the footer)
 *   marca|text                         (a watermark across the page)
 * Texts of one zone and alignment stack in file order. In a text, {pagina}
 * stands for the page number and {paginas} for the number of the last page.
 * The file is UTF-8; a file that is not valid UTF-8 is read as Windows-1252.
 */
final class PlantillaXtf {

    enum Zona { CABECERA, PIE }

    enum Alineacion { IZQUIERDA, CENTRO, DERECHA }

    record Texto(Zona zona, Alineacion alineacion, boolean negrita, String texto) {
        String para(int pagina, int paginas) {
            return texto.replace("{pagina}", Integer.toString(pagina)).replace("{paginas}", Integer.toString(paginas));
        }
    }

    final List<Texto> textos = new ArrayList<>();
    final Set<Zona> lineas = EnumSet.noneOf(Zona.class);
    final List<String> marcas = new ArrayList<>();

    static PlantillaXtf leer(Path fichero) throws IOException {
        if (!Files.isRegularFile(fichero)) {
            throw new IOException("no existe la plantilla '" + fichero + "'");
        }
        PlantillaXtf plantilla = new PlantillaXtf();
        String[] lineas = decodificar(Files.readAllBytes(fichero)).split("\r\n|\r|\n");
        for (int i = 0; i < lineas.length; i++) {
            String linea = lineas[i].strip();
            if (linea.isEmpty() || linea.startsWith(";")) {
                continue;
            }
            try {
                plantilla.anadir(linea);
            } catch (IllegalArgumentException e) {
                throw new IOException("línea " + (i + 1) + " no válida en la plantilla '" + fichero.getFileName()
                        + "': " + linea, e);
            }
        }
        return plantilla;
    }

    private void anadir(String linea) {
        String[] partes = linea.split("\\|", 4);
        switch (partes[0]) {
            case "linea" -> {
                exigir(partes.length == 2);
                lineas.add(enumerado(Zona.class, partes[1]));
            }
            case "marca" -> {
                exigir(partes.length >= 2);
                marcas.add(linea.substring(linea.indexOf('|') + 1));
            }
            default -> {
                exigir(partes.length == 4);
                Zona zona = enumerado(Zona.class, partes[0]);
                Alineacion alineacion = enumerado(Alineacion.class, partes[1]);
                exigir(partes[2].equals("normal") || partes[2].equals("negrita"));
                textos.add(new Texto(zona, alineacion, partes[2].equals("negrita"), partes[3].replace('\t', ' ')));
            }
        }
    }

    private static <E extends Enum<E>> E enumerado(Class<E> tipo, String texto) {
        return Enum.valueOf(tipo, texto.strip().toUpperCase(Locale.ROOT));
    }

    private static void exigir(boolean condicion) {
        if (!condicion) {
            throw new IllegalArgumentException();
        }
    }

    private static String decodificar(byte[] bytes) {
        try {
            String texto = StandardCharsets.UTF_8.newDecoder()
                    .onMalformedInput(CodingErrorAction.REPORT)
                    .onUnmappableCharacter(CodingErrorAction.REPORT)
                    .decode(ByteBuffer.wrap(bytes)).toString();
            return texto.startsWith("\uFEFF") ? texto.substring(1) : texto;
        } catch (CharacterCodingException e) {
            return new String(bytes, Charset.forName("windows-1252"));
        }
    }
}
