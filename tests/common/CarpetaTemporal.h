#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A copy of the built program folder in a temporary folder, with KOLIBRA_HOME
// pointing at it for the life of the fixture. Tests never touch build/dist.
class CarpetaProgramaTemporal : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Path inside the copy ("Sol·licituds/a.mrx").
    QString ruta(const QString &relativa) const;
    QString raiz() const;

private:
    QTemporaryDir dir_;
    QByteArray homeAnterior_;
    bool habiaHome_ = false;
};

// Reads a whole file; empty when it does not exist.
QByteArray leerTodo(const QString &ruta);
// Writes a whole file, creating its folder.
void escribirTodo(const QString &ruta, const QByteArray &datos);
// The entries under `raiz` at any depth that `filtros` lets through, as
// paths relative to it, sorted; folders end in "/". Links are listed, not
// followed. By default every file and folder, hidden ones and system
// entries (broken links, sockets, pipes) included.
QStringList Contenido(const QString &raiz,
                      QDir::Filters filtros = QDir::AllEntries | QDir::Hidden | QDir::System);
// Folder of the source tree (for fixtures kept next to the tests).
QString carpetaFuentes();
// The built program folder (build/dist) and the build folder.
QString carpetaDist();
QString carpetaBuild();
