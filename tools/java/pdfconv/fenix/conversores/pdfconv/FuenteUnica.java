package fenix.conversores.pdfconv;

import com.lowagie.text.pdf.BaseFont;
import fenix.conversores.comun.Fuentes;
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

    FuenteUnica(SharedContext contexto, String carpetaFuentes) throws Exception {
        super(contexto);
        for (Fuentes cara : Fuentes.values()) {
            addFont(cara.buscar(carpetaFuentes).toString(), BaseFont.IDENTITY_H, true);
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
