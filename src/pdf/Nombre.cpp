#include "pdf/Nombre.h"

#include "pdf/SalidaPDF.h"

TNombre::TNombre(std::string texto) : texto_(std::make_shared<const std::string>(std::move(texto))) {}

TNombre::TNombre(std::shared_ptr<const std::string> texto) : texto_(std::move(texto)) {}

void TNombre::Imprimir(SalidaPDF &salida) const
{
    salida.Escribir('/');
    salida.Escribir(*texto_);
    salida.Escribir('\n');
}

std::unique_ptr<TObjetoPDF> TNombre::Copiar(TTablaRefCru &) const
{
    return std::make_unique<TNombre>(texto_);  // the copy shares the text
}
