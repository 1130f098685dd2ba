package fenix.conversores.comun;

import java.io.FileNotFoundException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * The TrueType faces the tools embed. The program passes a fonts folder; the
 * faces are looked for there first, then where Debian installs them.
 */
public enum Fuentes {
    NORMAL("DejaVuSans.ttf"),
    NEGRITA("DejaVuSans-Bold.ttf"),
    CURSIVA("DejaVuSans-Oblique.ttf"),
    NEGRITA_CURSIVA("DejaVuSans-BoldOblique.ttf");

    private static final String CARPETA_SISTEMA = "/usr/share/fonts/truetype/dejavu";

    private final String fichero;

    Fuentes(String fichero) {
        this.fichero = fichero;
    }

    /** The face's file, from the given folder (may be empty) or the system's. */
    public Path buscar(String carpeta) throws FileNotFoundException {
        for (String candidata : new String[] {carpeta, CARPETA_SISTEMA}) {
            if (candidata == null || candidata.isBlank()) {
                continue;
            }
            Path ruta = Paths.get(candidata, fichero);
            if (Files.isReadable(ruta)) {
                return ruta.toAbsolutePath();
            }
        }
        throw new FileNotFoundException("No se encuentra la fuente " + fichero);
    }
}
