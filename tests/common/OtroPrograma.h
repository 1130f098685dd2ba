#pragma once

#include <functional>

#include <sys/types.h>

// Another copy of the program at work on the same folders: a child process
// that runs `mirar` (a listing, or the look an export takes first at its
// folder) and ends. It may stop at its first lock, just before it or once
// it holds one, until this process lets it go on; meanwhile this process
// goes on with its own work.
class OtroPrograma {
public:
    enum class Parada { Ninguna, AntesDeBloquear, TrasBloquear };

    explicit OtroPrograma(const std::function<void()> &mirar, Parada parada = Parada::Ninguna);
    // Lets it go on and waits for its end.
    ~OtroPrograma();
    OtroPrograma(const OtroPrograma &) = delete;
    OtroPrograma &operator=(const OtroPrograma &) = delete;

    // Waits until it stops where it was told; false when it ended without
    // coming there.
    bool detenido();
    // Lets it go on and waits for its end.
    void terminar();

    // A hook for llamadas::Intervencion: at this process's first lock,
    // another program runs `mirar` and holds the first lock it takes (the
    // same one, when it reaches it first) while this process tries its own.
    static std::function<int(int, const std::function<int()> &)> RetieneAlPrimerBloqueo(std::function<void()> mirar);

private:
    pid_t hijo_ = -1;
    int parado_ = -1;
    int seguir_ = -1;
};
