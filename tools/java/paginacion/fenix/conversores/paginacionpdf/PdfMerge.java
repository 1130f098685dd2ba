package fenix.conversores.paginacionpdf;

import fenix.conversores.comun.ComApp;
import fenix.conversores.comun.Ficheros;
import fenix.conversores.comun.Preparacion;
import java.io.ByteArrayOutputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.List;
import org.apache.pdfbox.io.MemoryUsageSetting;
import org.apache.pdfbox.multipdf.PDFMergerUtility;
import org.apache.pdfbox.pdmodel.PDDocument;
import org.apache.pdfbox.pdmodel.PDPage;

/**
 * The page merger. Arguments: the work folder and the merged file, whose name
 * is the run's base name followed by "tempTotal.pdf". The pages are those the
 * run's exchange file (base name + "comunicacion.xml" in the work folder)
 * lists, in that order: other PDFs in the folder, such as the pages of an
 * earlier failed run, never enter the result.
 */
public final class PdfMerge {

    static final String SUFIJO_TOTAL = "tempTotal.pdf";
    static final String SUFIJO_INTERCAMBIO = "comunicacion.xml";

    private PdfMerge() {
    }

    public static void main(String[] args) {
        if (args.length < 2) {
            System.err.println("Uso: PdfMerge <carpeta de trabajo> <documento unido>");
            System.exit(2);
        }
        try {
            unir(Paths.get(args[0]), Paths.get(args[1]));
        } catch (Exception e) {
            System.err.println("No se han podido unir las páginas: " + Ficheros.motivo(e));
            System.exit(1);
        }
    }

    static void unir(Path carpeta, Path total) throws Exception {
        // The PDF code's first use, on a page of nothing, while the request is read.
        Preparacion preparacion = new Preparacion(PdfMerge::ensayar);
        // The post-processor must not find the result of an earlier run.
        Files.deleteIfExists(total);
        String nombre = total.getFileName().toString();
        if (!nombre.endsWith(SUFIJO_TOTAL)) {
            throw new IllegalArgumentException("el documento unido '" + nombre + "' no acaba en " + SUFIJO_TOTAL);
        }
        String base = nombre.substring(0, nombre.length() - SUFIJO_TOTAL.length());
        List<String> paginas = ComApp.leer(carpeta.resolve(base + SUFIJO_INTERCAMBIO)).ficherosEntrada();
        if (paginas.isEmpty()) {
            throw new IllegalArgumentException("el fichero de intercambio no indica ninguna página");
        }
        preparacion.esperar();
        PDFMergerUtility union = new PDFMergerUtility();
        for (String pagina : paginas) {
            Path pdf = Ficheros.conExtension(Paths.get(pagina), ".pdf");
            if (!Files.isRegularFile(pdf)) {
                throw new IllegalArgumentException("falta la página '" + pdf.getFileName() + "'");
            }
            union.addSource(pdf.toFile());
        }
        Ficheros.escribirPrivado(total, salida -> {
            union.setDestinationStream(salida);
            union.mergeDocuments(MemoryUsageSetting.setupMainMemoryOnly());
        });
    }

    /** Writes a one-page document in memory and reads it back. */
    private static void ensayar() throws Exception {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        try (PDDocument documento = new PDDocument()) {
            documento.addPage(new PDPage());
            documento.save(bytes);
        }
        PDDocument.load(bytes.toByteArray()).close();
    }
}
