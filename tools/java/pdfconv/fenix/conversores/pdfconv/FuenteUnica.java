package fenix.conversores.pdfconv;

import com.lowagie.text.pdf.BaseFont;
import fenix.conversores.comun.Fuentes;
import java.nio.file.Path;
import java.util.LinkedHashSet;
import java.util.Set;
import org.xhtmlrenderer.css.value.FontSpecification;
import org.xhtmlrenderer.layout.SharedContext;
import org.xhtmlrenderer.pdf.ITextFontResolver;
import org.xhtmlrenderer.render.FSFont;

/**
 * Prints every text with the embedded DejaVu Sans, whatever family the page
 * names ("Arial", "Tahoma", serif...): the renderer's fallbacks are fonts
 * that are not embedded and lose letters such as "·".
 */
final class FuenteUnica extends ITextFontResolver {

    private static final String[] FAMILIA = {"DejaVu Sans"};

    /** Without a context it only reads the faces into the PDF library's cache, ahead of the pages. */
    FuenteUnica(SharedContext contexto, String carpetaFuentes) throws Exception {
        super(contexto);
        // A missing variant comes back as the regular face: register each file once.
        Set<Path> ficheros = new LinkedHashSet<>();
        for (Fuentes cara : Fuentes.values()) {
            ficheros.add(cara.buscar(carpetaFuentes));
        }
        for (Path fichero : ficheros) {
            addFont(fichero.toString(), BaseFont.IDENTITY_H, true);
        }
    }

    @Override
    public FSFont resolveFont(SharedContext contexto, FontSpecification pedida) {
        FontSpecification unica = new FontSpecification();
        unica.size = pedida.size;
        unica.fontWeight = pedida.fontWeight;
        unica.fontStyle = pedida.fontStyle;
        unica.variant = pedida.variant;
        unica.families = FAMILIA;
        return super.resolveFont(contexto, unica);
    }
}
