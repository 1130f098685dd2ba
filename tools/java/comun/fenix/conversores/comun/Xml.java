package fenix.conversores.comun;

import java.util.ArrayList;
import java.util.List;
import javax.xml.XMLConstants;
import javax.xml.parsers.DocumentBuilder;
import javax.xml.parsers.DocumentBuilderFactory;
import javax.xml.parsers.ParserConfigurationException;
import org.w3c.dom.Element;
import org.w3c.dom.Node;

/** DOM helpers shared by the tools. Elements are matched by local name. */
public final class Xml {

    private Xml() {
    }

    /** The factories, one of each kind: finding the parser's class anew costs a search of the class path. */
    private static final DocumentBuilderFactory[] FABRICAS = new DocumentBuilderFactory[2];

    /** A parser that reads no document type and fetches nothing from outside. */
    public static synchronized DocumentBuilder constructor(boolean espaciosDeNombres)
            throws ParserConfigurationException {
        int tipo = espaciosDeNombres ? 1 : 0;
        if (FABRICAS[tipo] == null) {
            DocumentBuilderFactory fabrica = DocumentBuilderFactory.newInstance();
            fabrica.setNamespaceAware(espaciosDeNombres);
            fabrica.setFeature("http://apache.org/xml/features/disallow-doctype-decl", true);
            fabrica.setFeature(XMLConstants.FEATURE_SECURE_PROCESSING, true);
            fabrica.setExpandEntityReferences(false);
            FABRICAS[tipo] = fabrica;
        }
        return FABRICAS[tipo].newDocumentBuilder();
    }

    public static String nombre(Node nodo) {
        String local = nodo.getLocalName();
        return local != null ? local : nodo.getNodeName();
    }

    /** First child element of that name, or null (also for a null parent). */
    public static Element hijo(Node padre, String nombre) {
        if (padre == null) {
            return null;
        }
        for (Node n = padre.getFirstChild(); n != null; n = n.getNextSibling()) {
            if (n.getNodeType() == Node.ELEMENT_NODE && nombre.equals(nombre(n))) {
                return (Element) n;
            }
        }
        return null;
    }

    public static List<Element> hijos(Node padre, String nombre) {
        List<Element> hijos = new ArrayList<>();
        if (padre == null) {
            return hijos;
        }
        for (Node n = padre.getFirstChild(); n != null; n = n.getNextSibling()) {
            if (n.getNodeType() == Node.ELEMENT_NODE && nombre.equals(nombre(n))) {
                hijos.add((Element) n);
            }
        }
        return hijos;
    }

    /** Text of an element, "" for none. */
    public static String texto(Element elemento) {
        return elemento == null ? "" : elemento.getTextContent();
    }
}
