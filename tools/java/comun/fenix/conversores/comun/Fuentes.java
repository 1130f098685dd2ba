package fenix.conversores.comun;

import java.io.FileNotFoundException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.EnumSet;
import java.util.Set;

/**
 * The TrueType faces the tools embed, looked for in the fonts folder the
 * program passes, or where Debian installs them when it passes none. A
 * missing bold or oblique face is replaced by the regular one: a page printed
 * without slanted letters beats no page at all.
 */
public enum Fuentes {
    NORMAL("DejaVuSans.ttf"),
    NEGRITA("DejaVuSans-Bold.ttf"),
    CURSIVA("DejaVuSans-Oblique.ttf"),
    NEGRITA_CURSIVA("DejaVuSans-BoldOblique.ttf");

    private static final String CARPETA_SISTEMA = "/usr/share/fonts/truetype/dejavu";

    /** Each missing face is reported once per run, not once per page. */
    private static final Set<Fuentes> AVISADAS = EnumSet.noneOf(Fuentes.class);

    private final String fichero;

    Fuentes(String fichero) {
        this.fichero = fichero;
    }

    /**
     * The face's file; for a variant that is missing, the regular face's,
     * said on standard error. Only a missing regular face fails.
     */
    public Path buscar(String carpeta) throws FileNotFoundException {
        Path ruta = Paths.get(carpeta == null || carpeta.isBlank() ? CARPETA_SISTEMA : carpeta, fichero);
        if (Files.isReadable(ruta)) {
            return ruta.toAbsolutePath();
        }
        if (this == NORMAL) {
            throw new FileNotFoundException("No se encuentra la fuente " + fichero);
        }
        Path normal = NORMAL.buscar(carpeta);
        // The tools look for their faces in the background too.
        synchronized (AVISADAS) {
            if (AVISADAS.add(this)) {
                System.err.println("No se encuentra la fuente " + fichero + "; se usa " + normal.getFileName()
                        + " en su lugar.");
            }
        }
        return normal;
    }
}
