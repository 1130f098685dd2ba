import fenix.conversores.pdfconv.Conversor;

/**
 * The page converter. Arguments: the exchange file and the fonts folder.
 * It turns every page file the exchange file lists into a PDF of the same name
 * and writes its answer into the exchange file.
 */
public final class pdfConv {

    private pdfConv() {
    }

    public static void main(String[] args) {
        if (args.length < 1) {
            System.err.println("Uso: pdfConv <fichero de intercambio> [carpeta de fuentes]");
            System.exit(2);
        }
        try {
            System.exit(new Conversor(args.length > 1 ? args[1] : "").convertir(args[0]));
        } catch (RuntimeException e) {
            // Only when not even the exchange file can be named (a path the locale cannot encode).
            System.err.println("pdfConv: " + e.getMessage());
            System.exit(1);
        }
    }
}
