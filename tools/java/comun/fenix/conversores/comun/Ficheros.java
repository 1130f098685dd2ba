package fenix.conversores.comun;

import java.io.IOException;
import java.io.OutputStream;
import java.nio.file.AccessDeniedException;
import java.nio.file.FileSystemException;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.PosixFilePermissions;

/** File writes of the tools: a reader of the result never sees a half-written file. */
public final class Ficheros {

    /** Fills the output; the stream is closed afterwards. */
    public interface Escritor {
        void escribir(OutputStream salida) throws Exception;
    }

    private Ficheros() {
    }

    /**
     * Writes through a temporary file in the target's own folder and renames it
     * over the target, so that a failure leaves the previous file whole. The
     * result is created like any new file (the umask applies): for what the
     * user keeps, such as the final PDF.
     */
    public static void escribirAtomico(Path destino, Escritor escritor) throws Exception {
        escribir(destino, escritor, false);
    }

    /**
     * The same for the work files of a print (pages, exchange file, merged
     * document), which hold the applicant's data: readable and writable by
     * their owner only from the moment they exist, also when they replace a
     * file that was more open.
     */
    public static void escribirPrivado(Path destino, Escritor escritor) throws Exception {
        escribir(destino, escritor, true);
    }

    private static void escribir(Path destino, Escritor escritor, boolean privado) throws Exception {
        Path absoluto = destino.toAbsolutePath();
        Path temporal = absoluto.resolveSibling("." + absoluto.getFileName() + "." + ProcessHandle.current().pid()
                + "." + System.nanoTime() + ".tmp");
        try {
            crear(temporal, privado);
            try (OutputStream salida = Files.newOutputStream(temporal, StandardOpenOption.WRITE,
                    StandardOpenOption.TRUNCATE_EXISTING)) {
                escritor.escribir(salida);
            }
            Files.move(temporal, absoluto, StandardCopyOption.ATOMIC_MOVE);
        } finally {
            Files.deleteIfExists(temporal);
        }
    }

    private static void crear(Path fichero, boolean privado) throws IOException {
        if (privado && fichero.getFileSystem().supportedFileAttributeViews().contains("posix")) {
            Files.createFile(fichero, PosixFilePermissions.asFileAttribute(PosixFilePermissions.fromString("rw-------")));
        } else {
            Files.createFile(fichero);
        }
    }

    /** The text of an exception for a user: its message, else its class. */
    public static String motivo(Throwable error) {
        // The file system's exceptions carry only the path as their message.
        if (error instanceof NoSuchFileException e) {
            return "no existe '" + e.getFile() + "'";
        }
        if (error instanceof AccessDeniedException e) {
            return "acceso denegado a '" + e.getFile() + "'";
        }
        if (error instanceof FileSystemException e && e.getReason() != null) {
            return e.getReason() + ": '" + e.getFile() + "'";
        }
        String mensaje = error.getMessage();
        return mensaje == null || mensaje.isBlank() ? error.getClass().getSimpleName() : mensaje;
    }

    /** Same path with its final extension changed (or added). */
    public static Path conExtension(Path fichero, String extension) {
        String nombre = fichero.getFileName().toString();
        int punto = nombre.lastIndexOf('.');
        String base = punto > 0 ? nombre.substring(0, punto) : nombre;
        return fichero.resolveSibling(base + extension);
    }
}
