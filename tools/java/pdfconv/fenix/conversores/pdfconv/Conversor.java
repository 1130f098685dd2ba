package fenix.conversores.pdfconv;

import fenix.conversores.comun.ComApp;
import fenix.conversores.comun.Ficheros;
import fenix.conversores.comun.Preparacion;
import java.awt.GraphicsEnvironment;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.logging.Level;
import org.xhtmlrenderer.context.StylesheetFactoryImpl;
import org.xhtmlrenderer.simple.extend.XhtmlNamespaceHandler;
import org.xhtmlrenderer.util.XRLog;
import org.xml.sax.SAXParseException;

/** Converts the pages of one request and answers it, also when a page fails. */
public final class Conversor {

    /** Answer states and error codes the program reads. */
    static final String ESTADO_HECHO = "0";
    static final String ESTADO_ERROR = "2";
    static final String CODIGO_NINGUNO = "0";
    static final String CODIGO_INTERCAMBIO = "1";
    static final String CODIGO_PAGINA = "2";

    private final String carpetaFuentes;

    public Conversor(String carpetaFuentes) {
        this.carpetaFuentes = carpetaFuentes;
    }

    /** Exit status 0 when every page was converted. */
    public int convertir(String rutaIntercambio) {
        // What the first page would otherwise do for the first time, done
        // while the request and the first page are read: the system's font
        // list (the renderer asks for it when it starts), the faces and the
        // PDF writer's first use, and the renderer's own style sheet (parsed
        // once for every page).
        Preparacion preparacion = new Preparacion(
                () -> GraphicsEnvironment.getLocalGraphicsEnvironment().getAvailableFontFamilyNames(),
                () -> RenderizadorPagina.ensayar(carpetaFuentes),
                () -> new XhtmlNamespaceHandler().getDefaultStylesheet(new StylesheetFactoryImpl(null)));
        Path intercambio = Paths.get(rutaIntercambio);
        ComApp comApp;
        List<String> paginas;
        try {
            comApp = ComApp.leer(intercambio);
            paginas = comApp.ficherosEntrada();
        } catch (Exception e) {
            return responder(null, intercambio, ESTADO_ERROR, CODIGO_INTERCAMBIO,
                    "No se puede leer el fichero de intercambio '" + intercambio.getFileName() + "': " + motivo(e));
        }
        if (paginas.isEmpty()) {
            return responder(comApp, intercambio, ESTADO_ERROR, CODIGO_INTERCAMBIO,
                    "El fichero de intercambio no indica ninguna página.");
        }
        // The renderer's log makes itself on first use, and one page could
        // meet it half made while another makes it: it is made here first.
        XRLog.general(Level.FINEST, "pdfConv");
        RenderizadorPagina renderizador = new RenderizadorPagina(carpetaFuentes, preparacion);
        // The pages are independent documents: each is laid out and written
        // on a processor of its own, which on a cold runtime also shares out
        // the first use of the renderer's code. Two entries that would write
        // the same PDF are done one after the other, in the request's order.
        int hilos = salidasDistintas(paginas)
                ? Math.max(1, Math.min(paginas.size(), Runtime.getRuntime().availableProcessors())) : 1;
        ExecutorService reparto = Executors.newFixedThreadPool(hilos, tarea -> {
            Thread hilo = new Thread(tarea, "pagina");
            hilo.setDaemon(true);
            return hilo;
        });
        List<Future<Path>> trabajos = new ArrayList<>();
        for (String pagina : paginas) {
            trabajos.add(reparto.submit(() -> convertirPagina(renderizador, pagina)));
        }
        reparto.shutdown();
        // Every page is awaited, so that none is still being written when
        // the made ones are removed after a failure; the first failing page
        // in the request's order is the one reported.
        List<Path> hechos = new ArrayList<>();
        String fallo = null;
        for (int i = 0; i < paginas.size(); ++i) {
            try {
                hechos.add(trabajos.get(i).get());
            } catch (ExecutionException | InterruptedException e) {
                if (fallo == null) {
                    String pagina = paginas.get(i);
                    String nombre = pagina.substring(Math.max(pagina.lastIndexOf('/'), pagina.lastIndexOf('\\')) + 1);
                    Throwable causa = e instanceof ExecutionException && e.getCause() != null ? e.getCause() : e;
                    fallo = "Error al convertir la página '" + nombre + "': " + motivo(causa);
                }
            }
        }
        if (fallo != null) {
            borrar(hechos);
            return responder(comApp, intercambio, ESTADO_ERROR, CODIGO_PAGINA, fallo);
        }
        return responder(comApp, intercambio, ESTADO_HECHO, CODIGO_NINGUNO, "");
    }

    /** Whether every page writes a PDF of its own; false also when a name is no path (its page then fails). */
    private static boolean salidasDistintas(List<String> paginas) {
        Set<Path> salidas = new HashSet<>();
        try {
            for (String pagina : paginas) {
                if (!salidas.add(Ficheros.conExtension(Paths.get(pagina), ".pdf").toAbsolutePath().normalize())) {
                    return false;
                }
            }
        } catch (RuntimeException e) {
            return false;
        }
        return true;
    }

    private static Path convertirPagina(RenderizadorPagina renderizador, String pagina) throws Exception {
        Path xml = Paths.get(pagina);
        Path pdf = Ficheros.conExtension(xml, ".pdf");
        // An old PDF of this name must never pass for this run's page.
        Files.deleteIfExists(pdf);
        renderizador.renderizar(PaginaPlec.leer(xml), pdf);
        return pdf;
    }

    private static int responder(ComApp comApp, Path intercambio, String estado, String codigo, String descripcion) {
        try {
            ComApp respuesta = comApp != null ? comApp : ComApp.nuevo();
            respuesta.ponerRespuesta(estado, codigo, descripcion);
            respuesta.guardar(intercambio);
        } catch (Exception e) {
            System.err.println("No se puede escribir la respuesta en '" + intercambio + "': " + motivo(e));
            return 1;
        }
        if (!descripcion.isEmpty()) {
            System.err.println(descripcion);
        }
        return ESTADO_HECHO.equals(estado) ? 0 : 1;
    }

    private static void borrar(List<Path> ficheros) {
        for (Path fichero : ficheros) {
            try {
                Files.deleteIfExists(fichero);
            } catch (Exception e) {
                System.err.println("No se puede borrar '" + fichero + "': " + motivo(e));
            }
        }
    }

    static String motivo(Throwable error) {
        if (error instanceof SAXParseException sax) {
            return "XML no válido (línea " + sax.getLineNumber() + "): " + sax.getMessage();
        }
        return Ficheros.motivo(error);
    }
}
