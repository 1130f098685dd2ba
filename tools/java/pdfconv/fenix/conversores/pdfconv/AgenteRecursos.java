package fenix.conversores.pdfconv;

import com.lowagie.text.Image;
import java.util.Base64;
import org.xhtmlrenderer.pdf.ITextFSImage;
import org.xhtmlrenderer.pdf.ITextOutputDevice;
import org.xhtmlrenderer.pdf.ITextUserAgent;
import org.xhtmlrenderer.resource.ImageResource;

/**
 * Pictures come from the page's own entries, named by the src of the img
 * element; nothing is fetched from disk or network.
 */
final class AgenteRecursos extends ITextUserAgent {

    private final PaginaPlec pagina;
    private RuntimeException fallo;

    AgenteRecursos(ITextOutputDevice dispositivo, PaginaPlec pagina) {
        super(dispositivo);
        this.pagina = pagina;
    }

    @Override
    public ImageResource getImageResource(String uri) {
        String contenido = pagina.entrada(uri);
        if (contenido == null || contenido.isBlank()) {
            // A page printed without its picture keeps the entry empty.
            return new ImageResource(null);
        }
        try {
            Image imagen = Image.getInstance(Base64.getMimeDecoder().decode(contenido.trim()));
            float escala = getSharedContext().getDotsPerPixel();
            imagen.scaleAbsolute(imagen.getPlainWidth() * escala, imagen.getPlainHeight() * escala);
            return new ImageResource(new ITextFSImage(imagen));
        } catch (Exception e) {
            // The renderer swallows exceptions of the agent: keep it for the caller.
            fallo = new IllegalArgumentException("la imagen '" + uri + "' no es válida", e);
            return new ImageResource(null);
        }
    }

    /** Throws the first picture that could not be read. */
    void comprobar() {
        if (fallo != null) {
            throw fallo;
        }
    }
}
