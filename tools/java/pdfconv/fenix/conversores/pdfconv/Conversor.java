package fenix.conversores.pdfconv;

import fenix.conversores.comun.ComApp;
import fenix.conversores.comun.Ficheros;
import fenix.conversores.comun.Preparacion;
import java.awt.GraphicsEnvironment;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import org.xhtmlrenderer.context.StylesheetFactoryImpl;
import org.xhtmlrenderer.simple.extend.XhtmlNamespaceHandler;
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
        List<Path> hechos = new ArrayList<>();
        RenderizadorPagina renderizador = new RenderizadorPagina(carpetaFuentes, preparacion);
        for (String pagina : paginas) {
            try {
                Path xml = Paths.get(pagina);
                Path pdf = Ficheros.conExtension(xml, ".pdf");
                // An old PDF of this name must never pass for this run's page.
                Files.deleteIfExists(pdf);
                renderizador.renderizar(PaginaPlec.leer(xml), pdf);
                hechos.add(pdf);
            } catch (Exception e) {
                borrar(hechos);
                String nombre = pagina.substring(Math.max(pagina.lastIndexOf('/'), pagina.lastIndexOf('\\')) + 1);
                return responder(comApp, intercambio, ESTADO_ERROR, CODIGO_PAGINA,
                        "Error al convertir la página '" + nombre + "': " + motivo(e));
            }
        }
        return responder(comApp, intercambio, ESTADO_HECHO, CODIGO_NINGUNO, "");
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
