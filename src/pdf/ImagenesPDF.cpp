#include "pdf/ImagenesPDF.h"

#include <string>

void TImagenesPDF::Anadir(std::unique_ptr<TInfoImagenPDF> imagen)
{
    imagen->PonerNombre("im" + std::to_string(lista_.Cuenta()));
    imagen->LeerTamano();
    TInfoImagenPDF *guardada = imagen.get();
    lista_.Anadir(std::move(imagen));
    indice_.Poner(guardada->Nombre(), guardada);
}

void TImagenesPDF::Fusionar(TImagenesPDF &otro)
{
    for (std::size_t i = 0; i < otro.lista_.Cuenta(); ++i) {
        std::unique_ptr<TInfoImagenPDF> imagen(static_cast<TInfoImagenPDF *>(otro.lista_.Poner(i, nullptr).release()));
        if (imagen)
            Anadir(std::move(imagen));
    }
    otro.lista_.Vaciar();
    otro.indice_.Vaciar();
}

TInfoImagenPDF *TImagenesPDF::Buscar(std::string_view nombre)
{
    return static_cast<TInfoImagenPDF *>(indice_.Obtener(nombre));
}
