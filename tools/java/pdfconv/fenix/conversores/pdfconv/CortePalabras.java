package fenix.conversores.pdfconv;

import java.util.ArrayList;
import java.util.Collections;
import java.util.Comparator;
import java.util.HashMap;
import java.util.IdentityHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;
import org.w3c.dom.Element;
import org.w3c.dom.Node;
import org.w3c.dom.Text;
import org.xhtmlrenderer.newtable.TableBox;
import org.xhtmlrenderer.newtable.TableCellBox;
import org.xhtmlrenderer.render.Box;
import org.xhtmlrenderer.render.InlineLayoutBox;
import org.xhtmlrenderer.render.InlineText;
import org.xhtmlrenderer.render.LineBox;

/**
 * Text with no break point where it has to break. The renderer breaks a
 * line only at a blank, so a value without one (a web address, a long
 * name, a run of letters) runs out of its cell, and in a table that sizes
 * its columns to their content it widens its column until the others leave
 * the page. The renderer also breaks a line between two text nodes, so:
 * the words of the text that runs over are split into one node per
 * character and the page is laid out again; then the words that can stay
 * whole are joined back, and the page is laid out a last time. A word
 * stays whole when it fits in the width its block got; in a table that was
 * too wide, the narrowest words stay whole first, for as long as the
 * columns they hold still share the table's width. So an amount or a date
 * keeps its column and a long name breaks, at any character.
 */
final class CortePalabras {

    /** A word split into one text node per character. */
    private static final class Palabra {
        final String texto;
        final List<Text> letras;
        int ancho;
        int bloque = Integer.MAX_VALUE;
        TableCellBox celda;

        Palabra(String texto, List<Text> letras) {
            this.texto = texto;
            this.letras = letras;
        }
    }

    private final List<Palabra> partidas = new ArrayList<>();
    // The tables that were wider than their container.
    private final Set<Element> tablasAnchas = Collections.newSetFromMap(new IdentityHashMap<>());

    /**
     * The elements whose text runs over: the parent of a text wider than its
     * block on a line of its own, and a table wider than its container.
     * Empty when everything fits.
     */
    static Set<Element> desbordados(Box raiz) {
        Set<Element> elementos = Collections.newSetFromMap(new IdentityHashMap<>());
        recorrer(raiz, null, (texto, linea) -> {
            if (texto.getWidth() > linea.getParent().getContentWidth() && texto.getTextNode() != null
                    && texto.getTextNode().getParentNode() instanceof Element) {
                elementos.add((Element) texto.getTextNode().getParentNode());
            }
        }, tabla -> {
            if (demasiadoAncha(tabla)) {
                elementos.add(tabla.getElement());
            }
        });
        return elementos;
    }

    /** Splits every word of two characters or more in the text under these elements. */
    void partir(Set<Element> elementos) {
        for (Element elemento : elementos) {
            if ("table".equals(elemento.getLocalName())) {
                tablasAnchas.add(elemento);
            }
            List<Text> textos = new ArrayList<>();
            reunirTextos(elemento, textos);
            for (Text texto : textos) {
                partir(texto);
            }
        }
    }

    /**
     * Joins back the split words that can stay whole, judged on the page
     * as laid out with them split; true when any was joined (the page must
     * be laid out again).
     */
    boolean unirLasQueCaben(Box raiz) {
        Map<Text, Palabra> deLetra = new IdentityHashMap<>();
        for (Palabra palabra : partidas) {
            for (Text letra : palabra.letras) {
                deLetra.put(letra, palabra);
            }
        }
        recorrer(raiz, null, (texto, linea) -> {
            Palabra palabra = deLetra.get(texto.getTextNode());
            if (palabra != null) {
                palabra.ancho += texto.getWidth();
                palabra.bloque = Math.min(palabra.bloque, linea.getParent().getContentWidth());
                palabra.celda = celdaDeTablaAncha(linea.getParent());
            }
        }, tabla -> {
        });
        List<Palabra> enteras = new ArrayList<>();
        Map<TableBox, List<Palabra>> porTabla = new IdentityHashMap<>();
        for (Palabra palabra : partidas) {
            if (palabra.celda != null) {
                porTabla.computeIfAbsent(palabra.celda.getTable(), t -> new ArrayList<>()).add(palabra);
            } else if (palabra.ancho <= palabra.bloque) {
                enteras.add(palabra);
            }
        }
        porTabla.forEach((tabla, palabras) -> enteras.addAll(caben(tabla, palabras)));
        for (Palabra palabra : enteras) {
            Text primera = palabra.letras.get(0);
            primera.getParentNode().insertBefore(primera.getOwnerDocument().createTextNode(palabra.texto), primera);
            for (Text letra : palabra.letras) {
                letra.getParentNode().removeChild(letra);
            }
        }
        partidas.clear();
        return !enteras.isEmpty();
    }

    /**
     * The words of a table that stay whole: the narrowest first, as long as
     * the widest whole word of each column, over all columns, fits in the
     * width the columns' contents had with every word split. A word of a
     * cell that spans columns stays whole when those columns hold it.
     */
    private static List<Palabra> caben(TableBox tabla, List<Palabra> palabras) {
        Map<Integer, Integer> anchoColumna = new HashMap<>();
        recorrerCeldas(tabla, celda -> {
            if (celda.getStyle().getColSpan() == 1) {
                anchoColumna.merge(celda.getCol(), celda.getContentWidth(), Math::max);
            }
        });
        int disponible = anchoColumna.values().stream().mapToInt(Integer::intValue).sum();
        Map<Integer, Integer> minimo = new HashMap<>();
        int ocupado = 0;
        List<Palabra> enteras = new ArrayList<>();
        List<Palabra> abarcan = new ArrayList<>();
        palabras.sort(Comparator.comparingInt(p -> p.ancho));
        for (Palabra palabra : palabras) {
            if (palabra.celda.getStyle().getColSpan() != 1) {
                abarcan.add(palabra);
                continue;
            }
            int columna = palabra.celda.getCol();
            int antes = minimo.getOrDefault(columna, 0);
            int crece = Math.max(0, palabra.ancho - antes);
            if (ocupado + crece <= disponible) {
                ocupado += crece;
                minimo.put(columna, antes + crece);
                enteras.add(palabra);
            }
        }
        for (Palabra palabra : abarcan) {
            int columnas = 0;
            for (int c = palabra.celda.getCol(); c < palabra.celda.getCol() + palabra.celda.getStyle().getColSpan(); c++) {
                columnas += minimo.getOrDefault(c, 0);
            }
            if (palabra.ancho <= columnas) {
                enteras.add(palabra);
            }
        }
        return enteras;
    }

    private static boolean demasiadoAncha(TableBox tabla) {
        Box contenedor = tabla.getContainingBlock();
        return contenedor != null && tabla.getElement() != null && tabla.getWidth() > contenedor.getContentWidth();
    }

    /** The cell of a table that was too wide that holds this block, or null. */
    private TableCellBox celdaDeTablaAncha(Box bloque) {
        for (Box caja = bloque; caja != null; caja = caja.getParent()) {
            if (caja instanceof TableCellBox) {
                TableCellBox celda = (TableCellBox) caja;
                return celda.getTable() != null && tablasAnchas.contains(celda.getTable().getElement()) ? celda : null;
            }
        }
        return null;
    }

    private void partir(Text texto) {
        String datos = texto.getData();
        List<Node> nodos = new ArrayList<>();
        StringBuilder resto = new StringBuilder();
        boolean partida = false;
        for (int i = 0; i < datos.length();) {
            int fin = i;
            while (fin < datos.length() && !esCorte(datos.charAt(fin))) {
                ++fin;
            }
            if (datos.codePointCount(i, fin) < 2) {
                // A break point, or a word of one character: kept as it is.
                int hasta = fin > i ? fin : i + 1;
                resto.append(datos, i, hasta);
                i = hasta;
                continue;
            }
            if (resto.length() > 0) {
                nodos.add(texto.getOwnerDocument().createTextNode(resto.toString()));
                resto.setLength(0);
            }
            List<Text> letras = new ArrayList<>();
            for (int k = i; k < fin; k = datos.offsetByCodePoints(k, 1)) {
                letras.add(texto.getOwnerDocument().createTextNode(datos.substring(k, datos.offsetByCodePoints(k, 1))));
            }
            nodos.addAll(letras);
            partidas.add(new Palabra(datos.substring(i, fin), letras));
            partida = true;
            i = fin;
        }
        if (!partida) {
            return;
        }
        if (resto.length() > 0) {
            nodos.add(texto.getOwnerDocument().createTextNode(resto.toString()));
        }
        Node padre = texto.getParentNode();
        for (Node nodo : nodos) {
            padre.insertBefore(nodo, texto);
        }
        padre.removeChild(texto);
    }

    /** Where the renderer may break a line: a blank, and a line break in preformatted text. */
    private static boolean esCorte(char c) {
        return c == ' ' || c == '\n' || c == '\r' || c == '\t';
    }

    private static void reunirTextos(Node nodo, List<Text> textos) {
        for (Node hijo = nodo.getFirstChild(); hijo != null; hijo = hijo.getNextSibling()) {
            if (hijo instanceof Text) {
                textos.add((Text) hijo);
            } else {
                reunirTextos(hijo, textos);
            }
        }
    }

    private interface AlTexto {
        void texto(InlineText texto, LineBox linea);
    }

    private interface AlTabla {
        void tabla(TableBox tabla);
    }

    private interface AlCelda {
        void celda(TableCellBox celda);
    }

    private static void recorrerCeldas(Box caja, AlCelda alCelda) {
        for (int i = 0; i < caja.getChildCount(); i++) {
            Box hijo = caja.getChild(i);
            if (hijo instanceof TableCellBox) {
                alCelda.celda((TableCellBox) hijo);
            } else if (!(hijo instanceof TableBox)) {
                recorrerCeldas(hijo, alCelda);
            }
        }
    }

    private static void recorrer(Box caja, LineBox linea, AlTexto alTexto, AlTabla alTabla) {
        if (caja instanceof TableBox) {
            alTabla.tabla((TableBox) caja);
        }
        LineBox actual = caja instanceof LineBox ? (LineBox) caja : linea;
        if (caja instanceof InlineLayoutBox) {
            for (Object hijo : ((InlineLayoutBox) caja).getInlineChildren()) {
                if (hijo instanceof InlineText && actual != null) {
                    alTexto.texto((InlineText) hijo, actual);
                } else if (hijo instanceof Box) {
                    recorrer((Box) hijo, actual, alTexto, alTabla);
                }
            }
            return;
        }
        for (int i = 0; i < caja.getChildCount(); i++) {
            recorrer(caja.getChild(i), actual, alTexto, alTabla);
        }
    }
}
