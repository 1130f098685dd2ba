package fenix.conversores.comun;

import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import javax.xml.parsers.DocumentBuilder;
import javax.xml.transform.OutputKeys;
import javax.xml.transform.Transformer;
import javax.xml.transform.TransformerFactory;
import javax.xml.transform.dom.DOMSource;
import javax.xml.transform.stream.StreamResult;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.Node;

/**
 * The exchange file between the program and the converter: the request lists
 * the page files under workPaths/inFiles, the answer goes to response.
 */
public final class ComApp {

    private final Document documento;

    private ComApp(Document documento) {
        this.documento = documento;
    }

    /** An exchange document read from a file. */
    public static ComApp leer(Path fichero) throws Exception {
        return new ComApp(Xml.constructor(false).parse(fichero.toFile()));
    }

    /** An empty exchange document, for an answer to a request that could not be read. */
    public static ComApp nuevo() throws Exception {
        DocumentBuilder constructor = Xml.constructor(false);
        Document documento = constructor.newDocument();
        documento.appendChild(documento.createElement("comApp"));
        return new ComApp(documento);
    }

    /** The page files of the request, in their order. */
    public List<String> ficherosEntrada() {
        List<String> ficheros = new ArrayList<>();
        Element inFiles = Xml.hijo(Xml.hijo(documento.getDocumentElement(), "workPaths"), "inFiles");
        for (Element inFile : Xml.hijos(inFiles, "inFile")) {
            ficheros.add(inFile.getTextContent().trim());
        }
        return ficheros;
    }

    /** Replaces any earlier answer. */
    public void ponerRespuesta(String estado, String codigo, String descripcion) {
        Element raiz = documento.getDocumentElement();
        Element anterior = Xml.hijo(raiz, "response");
        if (anterior != null) {
            raiz.removeChild(anterior);
        }
        Element response = anadir(raiz, "response", null);
        anadir(response, "state", estado);
        Element error = anadir(response, "error", null);
        anadir(error, "code", codigo);
        anadir(error, "description", descripcion);
    }

    /** UTF-8 with the declaration, replacing the file in one step; owner-only, as the program wrote it. */
    public void guardar(Path fichero) throws Exception {
        documento.setXmlStandalone(true);
        Transformer transformador = TransformerFactory.newInstance().newTransformer();
        transformador.setOutputProperty(OutputKeys.ENCODING, "UTF-8");
        transformador.setOutputProperty(OutputKeys.INDENT, "no");
        Ficheros.escribirPrivado(fichero,
                salida -> transformador.transform(new DOMSource(documento), new StreamResult(salida)));
    }

    private Element anadir(Node padre, String nombre, String texto) {
        Element elemento = documento.createElement(nombre);
        if (texto != null) {
            elemento.setTextContent(texto);
        }
        padre.appendChild(elemento);
        return elemento;
    }
}
