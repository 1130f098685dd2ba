package fenix.conversores.pdfconv;

import fenix.conversores.comun.Xml;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.Node;
import org.w3c.dom.NodeList;

/**
 * One page file: a plec element holding the page's XHTML document (html),
 * its named entries (an element with a name and a content, such as the
 * barcode picture "codigobarras.jpg") and, on the first page, the dades text.
 * Inside the XHTML, a campo element (name, type, value) is a form field:
 * type "check" prints as a ballot box, crossed when the value is "S" or "Sí".
 */
public final class PaginaPlec {

    private static final String CASILLA_MARCADA = "\u2612";
    private static final String CASILLA_VACIA = "\u2610";

    private final Document xhtml;
    private final Map<String, String> entradas;
    private final String dades;

    private PaginaPlec(Document xhtml, Map<String, String> entradas, String dades) {
        this.xhtml = xhtml;
        this.entradas = entradas;
        this.dades = dades;
    }

    public static PaginaPlec leer(Path fichero) throws Exception {
        Document plec = Xml.constructor(true).parse(fichero.toFile());
        Element raiz = plec.getDocumentElement();
        if (!"plec".equals(Xml.nombre(raiz))) {
            throw new IllegalArgumentException("el documento no es una página plec");
        }
        Element html = primero(raiz, "html");
        if (html == null) {
            throw new IllegalArgumentException("la página no contiene el documento XHTML");
        }
        Document xhtml = Xml.constructor(true).newDocument();
        xhtml.appendChild(xhtml.importNode(html, true));
        convertirCampos(xhtml);
        return new PaginaPlec(xhtml, leerEntradas(raiz), Xml.texto(Xml.hijo(raiz, "dades")).trim());
    }

    /** The XHTML document to render, fields already turned into markup. */
    public Document xhtml() {
        return xhtml;
    }

    /** Content (Base64) of the entry of that name, or null. */
    public String entrada(String nombre) {
        return entradas.get(nombre);
    }

    /** The dades document as UTF-8 bytes, or null when the page carries none. */
    public byte[] dades() {
        return dades.isEmpty() ? null : dades.getBytes(StandardCharsets.UTF_8);
    }

    private static Map<String, String> leerEntradas(Element raiz) {
        Map<String, String> entradas = new HashMap<>();
        NodeList todos = raiz.getElementsByTagNameNS("*", "*");
        for (int i = 0; i < todos.getLength(); i++) {
            Element e = (Element) todos.item(i);
            Element nombre = Xml.hijo(e, "name");
            Element contenido = Xml.hijo(e, "content");
            if (nombre != null && contenido != null) {
                entradas.putIfAbsent(nombre.getTextContent().trim(), contenido.getTextContent());
            }
        }
        return entradas;
    }

    private static void convertirCampos(Document xhtml) {
        Element html = xhtml.getDocumentElement();
        String ns = html.getNamespaceURI();
        List<Element> campos = new ArrayList<>();
        NodeList todos = html.getElementsByTagNameNS("*", "campo");
        for (int i = 0; i < todos.getLength(); i++) {
            campos.add((Element) todos.item(i));
        }
        for (Element campo : campos) {
            String tipo = Xml.texto(Xml.hijo(campo, "type")).trim();
            String valor = Xml.texto(Xml.hijo(campo, "value")).trim();
            Element span = xhtml.createElementNS(ns, "span");
            String clase = campo.getAttribute("class");
            if ("check".equals(tipo)) {
                span.setAttribute("class", ("casilla " + clase).trim());
                boolean marcada = "S".equals(valor) || "Sí".equals(valor);
                span.setTextContent(marcada ? CASILLA_MARCADA : CASILLA_VACIA);
            } else {
                if (!clase.isEmpty()) {
                    span.setAttribute("class", clase);
                }
                span.setTextContent(valor);
            }
            campo.getParentNode().replaceChild(span, campo);
        }
    }

    private static Element primero(Element raiz, String nombre) {
        for (Node n = raiz.getFirstChild(); n != null; n = n.getNextSibling()) {
            if (n.getNodeType() != Node.ELEMENT_NODE) {
                continue;
            }
            if (nombre.equals(Xml.nombre(n))) {
                return (Element) n;
            }
            Element dentro = primero((Element) n, nombre);
            if (dentro != null) {
                return dentro;
            }
        }
        return null;
    }
}
