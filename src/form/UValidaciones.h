#pragma once

#include <QString>

// Field validators. Each clears its out-parameter, answers true when the text
// passes and otherwise false with a message code in CodigoMensaje (turned
// into a text by DevuelveMensaje). vMail (for a second "@") and
// vLongitudMaxima give a ready message instead. None raises and none shows
// anything; validators taking the text by reference may rewrite it.

bool vTelefono(const QString &texto, QString &CodigoMensaje);
bool vFax(const QString &texto, QString &CodigoMensaje);
bool vCodigoPostal(const QString &texto, QString &CodigoMensaje);
// Tax ids: the text comes back in upper case without separators.
bool vCIF(QString &texto, QString &CodigoMensaje);
bool vNIF(QString &texto, QString &CodigoMensaje);
bool vNIFCIF(QString &texto, QString &CodigoMensaje);
bool vMail(const QString &texto, QString &CodigoMensaje);
bool vPorcentaje(const QString &texto, QString &CodigoMensaje);
// Amounts: the text comes back with two decimals ("1234,5" gives "1.234,50").
bool vImportePositivo(QString &texto, QString &CodigoMensaje);
bool vImporte(QString &texto, QString &CodigoMensaje);
bool vPlantilla(QString &texto, QString &CodigoMensaje);
bool vAnyo(const QString &texto, int maximo, QString &CodigoMensaje);
bool vEjercicio(const QString &texto, int minimo, int maximo, QString &CodigoMensaje);
bool vDia(const QString &texto, QString &CodigoMensaje);
// A day, a month name of the language's list ("es" or "cat") and a year.
bool vFecha(const QString &dia, const QString &mes, const QString &anyo, const QString &idioma,
            QString &CodigoMensaje);
// The amount must not exceed (longitud - 3) nines followed by ",99"; a
// refused text is emptied.
bool vLongitudMaxima(QString &texto, int longitud, QString &Mensaje);
