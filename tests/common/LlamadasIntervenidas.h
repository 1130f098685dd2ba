#pragma once

#include <functional>

// A seam on two calls that a test program makes to the system, for tests of
// copies of the program that meet at one file: a hook set here wraps each
// flock(2) or fsync(2) of the process, the program's own included, and
// decides when the call itself (`llamar`) is made and what it answers. With
// no hook set the calls go straight to the system. A child process
// inherits the hooks of its parent.
namespace llamadas {

using Envoltura = std::function<int(int fd, const std::function<int()> &llamar)>;

// The hooks, set for the life of the object; empty ones let the calls
// through.
class Intervencion {
public:
    explicit Intervencion(Envoltura alBloquear, Envoltura alSincronizar = {});
    ~Intervencion();
    Intervencion(const Intervencion &) = delete;
    Intervencion &operator=(const Intervencion &) = delete;
};

// Every call goes straight to the system again (a child that must not run
// its parent's hooks).
void Soltar();

} // namespace llamadas
