#pragma once

#include "data/Cp1252.h"
#include "data/TCrypto.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

// Small list files of the tests' own, enciphered with the tests' passphrase
// into a program folder's lists folder. A test program that uses them runs
// with KOLIBRA_PASSPHRASE set to kFraseListas before anything is enciphered.
inline constexpr char kFraseListas[] = "frase de les proves de llistes";

// Lines in Windows-1252, each ended by CR LF.
inline QByteArray lineasCrLf(const QStringList &lineas)
{
    QByteArray bytes;
    for (const QString &l : lineas)
        bytes += cp1252::codificar(l) + "\r\n";
    return bytes;
}

// Writes `plano` enciphered as <carpetaPrograma>/Llistats/<nombre>.bd.
inline void escribirLista(const QString &carpetaPrograma, const QString &nombre, const QByteArray &plano,
                          const QByteArray &frase = kFraseListas)
{
    const QString carpeta = carpetaPrograma + QStringLiteral("/Llistats");
    QDir().mkpath(carpeta);
    QFile f(carpeta + QLatin1Char('/') + nombre + QStringLiteral(".bd"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(TCrypto(frase).EncriptarStream(plano));
}
