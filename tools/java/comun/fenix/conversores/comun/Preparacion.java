package fenix.conversores.comun;

import java.util.ArrayList;
import java.util.List;

/**
 * Set-up a tool does in the background while it reads its input: for the
 * few pages of a print, the first use of the libraries (the system's fonts,
 * the faces to embed, the classes and caches of the PDF code) costs more than
 * the job itself, and runs on other processors meanwhile. A task that fails
 * is simply done again, and reported, when the job needs its result.
 */
public final class Preparacion {

    /** One piece of set-up. */
    public interface Tarea {
        void hacer() throws Exception;
    }

    private final List<Thread> hilos = new ArrayList<>();

    public Preparacion(Tarea... tareas) {
        for (Tarea tarea : tareas) {
            Thread hilo = new Thread(() -> {
                try {
                    tarea.hacer();
                } catch (Throwable e) {
                    // The job meets the same failure in its own thread and says so.
                }
            }, "preparacion");
            hilo.setDaemon(true);
            hilo.start();
            hilos.add(hilo);
        }
    }

    /** Waits for every task: what they made is safe to use afterwards. */
    public void esperar() {
        for (Thread hilo : hilos) {
            try {
                hilo.join();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return;
            }
        }
    }
}
