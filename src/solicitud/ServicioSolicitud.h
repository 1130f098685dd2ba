#pragma once

#include "inventario/InventarioCampos.h"

#include <QDomDocument>
#include <QList>
#include <QString>

#include <optional>

class Solicitud;

// One application's file as a Solicitud: the load reads its stored inputs
// and its header, the save writes them back into the file, which keeps
// whatever else it holds. It stands on the data layer's AlmacenSolicitudes
// (the cipher, the bounds, the atomic replace), which knows documents only;
// ServicioAlmacen's operations on whole files (list, copy, rename, ...)
// never look inside an application and stay there.
namespace ServicioSolicitud {

// Reads the application `nombre` into `solicitud`: its name and companion
// folder, its header's code, state (as Estado and EstadoGuardado) and hash
// and, with `conDatos`, its
// stored inputs (Solicitud::LeerDatos). Answers the inputs read, in the
// file's order. With `guardado`, keeps there the document read, less what a
// save writes anew (with `conDatos`, the inputs). Raises Excepcion with
// `solicitud` and `guardado` unchanged, also for an application the form
// must not take (limites): a value past its bound, or a document that, as
// the save writes it, would not open again; the reason names the
// application and the value.
QList<inventario::Campo> Cargar(const QString &nombre, Solicitud &solicitud, bool conDatos = true,
                                QDomDocument *guardado = nullptr);

// Replaces the application's file, whole or not at all, with the stored one
// taking the header's code and state and, with `conDatos`, every input. The
// new hash is taken while the file's state is still the stored one; it
// becomes the Solicitud's unless it could not be computed. Answers it.
// Raises Excepcion, and writes nothing that Cargar would refuse.
QString Guardar(Solicitud &solicitud, bool conDatos = true);

// The hash a save would write now, or empty when it cannot be computed.
// Over `guardado` (as Cargar keeps it) when given, as long as the file is
// still what was read, else over the file. Raises Excepcion when the file
// cannot be read.
QString HashAlGuardar(const Solicitud &solicitud, bool conDatos = true, const QDomDocument &guardado = {});

// The value the application's file holds for an input, or nothing when it
// holds none. Raises Excepcion when the file cannot be read.
std::optional<QString> ValorGuardado(const QString &nombre, inventario::Campo campo);

// The unlock: the file loses its code, its state and the values of the
// code labels, and takes a new hash. Raises Excepcion.
void DescartarCodigo(const QString &nombre);

} // namespace ServicioSolicitud
