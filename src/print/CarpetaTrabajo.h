#pragma once

#include <QString>

#include <memory>

class QLockFile;
class QTemporaryDir;

namespace impresion {

// The work folder of one run of the Java tools (a print, a report check):
// owner-only, inside java/temporals/, removed with everything in it however
// the run ends. Two runs never share one. A folder that a run of a process
// that died left behind stays readable by its owner only until the next run
// clears it: each run holds a lock in its folder, and a folder whose lock
// can be taken has no living run.
class CarpetaTrabajo {
public:
    // Kinds of run, each naming its folders with its own prefix.
    static constexpr const char *kImpresion = "impresion-";
    static constexpr const char *kAdjunto = "adjunto-";

    // Makes `temporales` owner-only, clears what dead runs of any kind left
    // there and takes a new folder named `prefijo` + a random part. Raises
    // Excepcion when the folder cannot be made or locked.
    CarpetaTrabajo(const QString &temporales, const char *prefijo);
    CarpetaTrabajo(const CarpetaTrabajo &) = delete;
    CarpetaTrabajo &operator=(const CarpetaTrabajo &) = delete;
    ~CarpetaTrabajo();

    // The folder, ending in "/".
    QString Ruta() const;

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QLockFile> bloqueo_;
};

} // namespace impresion
