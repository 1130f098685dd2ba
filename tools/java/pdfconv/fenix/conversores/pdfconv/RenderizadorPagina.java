package fenix.conversores.pdfconv;

import com.lowagie.text.Font;
import com.lowagie.text.Paragraph;
import com.lowagie.text.pdf.BaseFont;
import com.lowagie.text.pdf.PdfWriter;
import fenix.conversores.comun.Ficheros;
import fenix.conversores.comun.Fuentes;
import fenix.conversores.comun.Preparacion;
import java.io.ByteArrayOutputStream;
import java.nio.file.Path;
import java.util.Set;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.xhtmlrenderer.pdf.ITextRenderer;

/** Renders one page's XHTML to PDF, with the dades text as an embedded file. */
final class RenderizadorPagina {

    private static final String ESTILO_BASE =
            "@page{size:A4;margin:2.8cm 1.8cm 2.8cm 1.8cm;}\n"
            + "html{font-family:'DejaVu Sans';font-size:9pt;color:#000;}\n"
            + "body{margin:0;}\n"
            + ".casilla{font-size:1.3em;line-height:1em;}\n";

    private static final String ADJUNTO_DESCRIPCION = "Dades de la sol·licitud";
    private static final String ADJUNTO_NOMBRE = "xmlmerix.xml";

    private final String carpetaFuentes;
    private final Preparacion preparacion;

    RenderizadorPagina(String carpetaFuentes, Preparacion preparacion) {
        this.carpetaFuentes = carpetaFuentes;
        this.preparacion = preparacion;
    }

    /**
     * Reads the faces into the PDF library's cache and writes a line of text
     * with the regular one into a PDF in memory: the writer, its document
     * digest and the embedding of a face's subset, used once before the
     * first page needs them.
     */
    static void ensayar(String carpetaFuentes) throws Exception {
        new FuenteUnica(null, carpetaFuentes);
        BaseFont cara = BaseFont.createFont(Fuentes.NORMAL.buscar(carpetaFuentes).toString(), BaseFont.IDENTITY_H, true);
        com.lowagie.text.Document documento = new com.lowagie.text.Document();
        PdfWriter.getInstance(documento, new ByteArrayOutputStream());
        documento.open();
        documento.add(new Paragraph("Sol\u00b7licitud", new Font(cara, 9)));
        documento.close();
    }

    void renderizar(PaginaPlec pagina, Path pdf) throws Exception {
        preparacion.esperar();
        Document xhtml = pagina.xhtml();
        ponerEstiloBase(xhtml);
        String base = pdf.toAbsolutePath().getParent().toUri().toString();
        Maquetacion hecha = maquetar(xhtml, base, pagina);
        // Text that runs over breaks where it must: see CortePalabras.
        Set<Element> desbordados = CortePalabras.desbordados(hecha.renderizador().getRootBox());
        if (!desbordados.isEmpty()) {
            CortePalabras corte = new CortePalabras();
            corte.partir(desbordados);
            hecha = maquetar(xhtml, base, pagina);
            if (corte.unirLasQueCaben(hecha.renderizador().getRootBox())) {
                hecha = maquetar(xhtml, base, pagina);
                // Columns shared out otherwise than judged: what runs over breaks after all.
                Set<Element> siguen = CortePalabras.desbordados(hecha.renderizador().getRootBox());
                if (!siguen.isEmpty()) {
                    new CortePalabras().partir(siguen);
                    hecha = maquetar(xhtml, base, pagina);
                }
            }
        }
        hecha.agente().comprobar();
        ITextRenderer renderizador = hecha.renderizador();
        byte[] dades = pagina.dades();
        Ficheros.escribirPrivado(pdf, salida -> {
            renderizador.createPDF(salida, false);
            if (dades != null) {
                renderizador.getWriter().addFileAttachment(ADJUNTO_DESCRIPCION, dades, null, ADJUNTO_NOMBRE);
            }
            renderizador.finishPDF();
        });
    }

    /** A page laid out, with the agent that loaded its resources. */
    private record Maquetacion(ITextRenderer renderizador, AgenteRecursos agente) {
    }

    private Maquetacion maquetar(Document xhtml, String base, PaginaPlec pagina) throws Exception {
        ITextRenderer renderizador = new ITextRenderer();
        renderizador.getSharedContext().setFontResolver(
                new FuenteUnica(renderizador.getSharedContext(), carpetaFuentes));
        AgenteRecursos agente = new AgenteRecursos(renderizador.getOutputDevice(), pagina);
        agente.setSharedContext(renderizador.getSharedContext());
        renderizador.getSharedContext().setUserAgentCallback(agente);
        renderizador.setDocument(xhtml, base);
        renderizador.layout();
        return new Maquetacion(renderizador, agente);
    }

    /** Goes first in head, so that the template's own rules win. */
    private void ponerEstiloBase(Document xhtml) {
        Element html = xhtml.getDocumentElement();
        String ns = html.getNamespaceURI();
        Element head = null;
        for (org.w3c.dom.Node n = html.getFirstChild(); n != null; n = n.getNextSibling()) {
            if (n.getNodeType() == org.w3c.dom.Node.ELEMENT_NODE && "head".equals(n.getLocalName())) {
                head = (Element) n;
                break;
            }
        }
        if (head == null) {
            head = xhtml.createElementNS(ns, "head");
            html.insertBefore(head, html.getFirstChild());
        }
        Element style = xhtml.createElementNS(ns, "style");
        style.setAttribute("type", "text/css");
        style.setTextContent(ESTILO_BASE);
        head.insertBefore(style, head.getFirstChild());
    }
}
