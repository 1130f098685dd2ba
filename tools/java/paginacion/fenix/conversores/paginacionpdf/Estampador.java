package fenix.conversores.paginacionpdf;

import fenix.conversores.comun.Fuentes;
import fenix.conversores.comun.Preparacion;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import org.apache.fontbox.ttf.TTFParser;
import org.apache.fontbox.ttf.TrueTypeFont;
import org.apache.pdfbox.pdmodel.PDDocument;
import org.apache.pdfbox.pdmodel.PDPage;
import org.apache.pdfbox.pdmodel.PDPageContentStream;
import org.apache.pdfbox.pdmodel.common.PDRectangle;
import org.apache.pdfbox.pdmodel.font.PDFont;
import org.apache.pdfbox.pdmodel.font.PDType0Font;
import org.apache.pdfbox.pdmodel.graphics.state.PDExtendedGraphicsState;
import org.apache.pdfbox.util.Matrix;

/** Draws the templates' headers, footers and watermark on every page. */
final class Estampador {

    private static final float MARGEN = 1.8f / 2.54f * 72f;
    private static final float CUERPO = 7.5f;
    private static final float INTERLINEA = 9.5f;
    private static final float SEPARACION = 4f;
    private static final float GRIS_TEXTO = 0.15f;
    private static final float GRIS_LINEA = 0.45f;
    private static final float GRIS_MARCA = 0.55f;
    private static final float OPACIDAD_MARCA = 0.25f;

    private final PlantillaXtf borrador;
    private final PlantillaXtf inicial;
    private final PlantillaXtf par;
    private final PlantillaXtf impar;
    private final float banda;
    private final int primera;
    private final int omitidas;
    private final String carpetaFuentes;

    private PDFont normal;
    private PDFont negrita;

    Estampador(PlantillaXtf borrador, PlantillaXtf inicial, PlantillaXtf par, PlantillaXtf impar,
            float banda, int primera, int omitidas, String carpetaFuentes) {
        this.borrador = borrador;
        this.inicial = inicial;
        this.par = par;
        this.impar = impar;
        this.banda = banda;
        this.primera = primera;
        this.omitidas = omitidas;
        this.carpetaFuentes = carpetaFuentes;
    }

    /** The stamped document as bytes; the merged file is left as it is. */
    byte[] estampar(Path entrada) throws IOException {
        if (!Files.isRegularFile(entrada)) {
            throw new IOException("no existe el documento unido '" + entrada + "'");
        }
        try (Caras caras = new Caras(carpetaFuentes); PDDocument documento = PDDocument.load(entrada.toFile())) {
            normal = PDType0Font.load(documento, caras.cara(0), true);
            negrita = PDType0Font.load(documento, caras.cara(1), true);
            int paginas = documento.getNumberOfPages();
            for (int i = Math.max(0, omitidas); i < paginas; i++) {
                PlantillaXtf plantilla = i == 0 ? inicial : (i + 1) % 2 == 0 ? par : impar;
                PDPage pagina = documento.getPage(i);
                try (PDPageContentStream lienzo = new PDPageContentStream(documento, pagina,
                        PDPageContentStream.AppendMode.APPEND, true, true)) {
                    int numero = primera + i;
                    int ultima = primera + paginas - 1;
                    dibujar(lienzo, pagina.getCropBox(), plantilla, numero, ultima);
                    if (borrador != null) {
                        dibujar(lienzo, pagina.getCropBox(), borrador, numero, ultima);
                    }
                }
            }
            ByteArrayOutputStream bytes = new ByteArrayOutputStream();
            documento.save(bytes);
            return bytes.toByteArray();
        }
    }

    /**
     * The regular and the bold face, read from their files in the background
     * while the document is loaded; a face the background could not read is
     * read when asked for, which reports the failure. They stay open until
     * the document is saved, which embeds the glyphs it uses.
     */
    private static final class Caras implements AutoCloseable {
        private static final Fuentes[] CARAS = {Fuentes.NORMAL, Fuentes.NEGRITA};

        private final String carpetaFuentes;
        private final TrueTypeFont[] leidas = new TrueTypeFont[CARAS.length];
        private final Preparacion preparacion;

        Caras(String carpetaFuentes) {
            this.carpetaFuentes = carpetaFuentes;
            preparacion = new Preparacion(() -> {
                for (int i = 0; i < CARAS.length; i++) {
                    leidas[i] = leer(CARAS[i]);
                }
            });
        }

        TrueTypeFont cara(int indice) throws IOException {
            preparacion.esperar();
            if (leidas[indice] == null) {
                leidas[indice] = leer(CARAS[indice]);
            }
            return leidas[indice];
        }

        private TrueTypeFont leer(Fuentes cara) throws IOException {
            return new TTFParser().parse(cara.buscar(carpetaFuentes).toFile());
        }

        @Override
        public void close() throws IOException {
            preparacion.esperar();
            for (TrueTypeFont cara : leidas) {
                if (cara != null) {
                    cara.close();
                }
            }
        }
    }

    private void dibujar(PDPageContentStream lienzo, PDRectangle caja, PlantillaXtf plantilla, int numero, int ultima)
            throws IOException {
        for (String marca : plantilla.marcas) {
            marcaDeAgua(lienzo, caja, marca);
        }
        for (PlantillaXtf.Zona zona : plantilla.lineas) {
            float y = zona == PlantillaXtf.Zona.CABECERA ? caja.getUpperRightY() - banda : caja.getLowerLeftY() + banda;
            lienzo.setStrokingColor(GRIS_LINEA);
            lienzo.setLineWidth(0.5f);
            lienzo.moveTo(caja.getLowerLeftX() + MARGEN, y);
            lienzo.lineTo(caja.getUpperRightX() - MARGEN, y);
            lienzo.stroke();
        }
        for (PlantillaXtf.Zona zona : PlantillaXtf.Zona.values()) {
            for (PlantillaXtf.Alineacion alineacion : PlantillaXtf.Alineacion.values()) {
                List<PlantillaXtf.Texto> grupo = plantilla.textos.stream()
                        .filter(t -> t.zona() == zona && t.alineacion() == alineacion).toList();
                for (int k = 0; k < grupo.size(); k++) {
                    // Header lines end just above the header rule, footer lines begin just below the footer rule.
                    float y = zona == PlantillaXtf.Zona.CABECERA
                            ? caja.getUpperRightY() - banda + SEPARACION + (grupo.size() - 1 - k) * INTERLINEA
                            : caja.getLowerLeftY() + banda - SEPARACION - CUERPO - k * INTERLINEA;
                    PlantillaXtf.Texto texto = grupo.get(k);
                    escribir(lienzo, caja, texto.para(numero, ultima), texto.negrita() ? negrita : normal,
                            alineacion, y);
                }
            }
        }
    }

    private void escribir(PDPageContentStream lienzo, PDRectangle caja, String texto, PDFont fuente,
            PlantillaXtf.Alineacion alineacion, float y) throws IOException {
        if (texto.isBlank()) {
            return;
        }
        float ancho = fuente.getStringWidth(texto) / 1000f * CUERPO;
        float x = switch (alineacion) {
            case IZQUIERDA -> caja.getLowerLeftX() + MARGEN;
            case CENTRO -> (caja.getLowerLeftX() + caja.getUpperRightX() - ancho) / 2f;
            case DERECHA -> caja.getUpperRightX() - MARGEN - ancho;
        };
        lienzo.beginText();
        lienzo.setNonStrokingColor(GRIS_TEXTO);
        lienzo.setFont(fuente, CUERPO);
        lienzo.newLineAtOffset(x, y);
        lienzo.showText(texto);
        lienzo.endText();
    }

    private void marcaDeAgua(PDPageContentStream lienzo, PDRectangle caja, String texto) throws IOException {
        if (texto.isBlank()) {
            return;
        }
        double angulo = Math.atan2(caja.getHeight(), caja.getWidth());
        float diagonal = (float) Math.hypot(caja.getWidth(), caja.getHeight());
        float cuerpo = 0.6f * diagonal / (negrita.getStringWidth(texto) / 1000f);
        float ancho = negrita.getStringWidth(texto) / 1000f * cuerpo;
        float alto = negrita.getFontDescriptor().getCapHeight() / 1000f * cuerpo;
        PDExtendedGraphicsState transparencia = new PDExtendedGraphicsState();
        transparencia.setNonStrokingAlphaConstant(OPACIDAD_MARCA);
        lienzo.saveGraphicsState();
        lienzo.setGraphicsStateParameters(transparencia);
        lienzo.setNonStrokingColor(GRIS_MARCA);
        lienzo.beginText();
        lienzo.setFont(negrita, cuerpo);
        Matrix matriz = Matrix.getRotateInstance(angulo, caja.getLowerLeftX() + caja.getWidth() / 2f,
                caja.getLowerLeftY() + caja.getHeight() / 2f);
        matriz.translate(-ancho / 2f, -alto / 2f);
        lienzo.setTextMatrix(matriz);
        lienzo.showText(texto);
        lienzo.endText();
        lienzo.restoreGraphicsState();
    }
}
