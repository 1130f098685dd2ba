#pragma once

#include "AyudaPruebas.h"
#include "ListasPrueba.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// An empty program folder of the test's own, with the tests' passphrase.
class CarpetaListas : public ::testing::Test {
protected:
    QString raiz() const { return dir_.path(); }
    QString rutaLista(const QString &nombre) const { return raiz() + QStringLiteral("/Llistats/") + nombre + QStringLiteral(".bd"); }
    void lista(const QString &nombre, const QStringList &lineas) const { escribirLista(raiz(), nombre, lineasCrLf(lineas)); }
    void listaEnBytes(const QString &nombre, const QByteArray &plano) const { escribirLista(raiz(), nombre, plano); }
    // What the lists folder holds, sorted.
    QStringList ficheros() const { return QDir(raiz() + QStringLiteral("/Llistats")).entryList(QDir::Files, QDir::Name); }

private:
    QTemporaryDir dir_;
    VariableEntorno home_{"KOLIBRA_HOME", QFile::encodeName(dir_.path())};
    VariableEntorno frase_{"KOLIBRA_PASSPHRASE", QByteArray(kFraseListas)};
};
