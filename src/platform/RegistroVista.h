#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

// A read-only view of the machine's registry, keyed the way the system
// writes its keys ("\SOFTWARE\JavaSoft\Java Runtime Environment\1.6\").
// Key names compare without regard to case and to leading or trailing "\".
class RegistroVista {
public:
    virtual ~RegistroVista() = default;

    virtual bool ExisteClave(const QString &clave) const = 0;
    // The value's text; empty for a missing key or value.
    virtual QString LeerValor(const QString &clave, const QString &nombre) const = 0;
    // Names of the key's subkeys in their stored order; empty when none.
    virtual QStringList ListarSubclaves(const QString &clave) const = 0;

    // The view in use; the Linux one unless a test installed another.
    static const RegistroVista &instancia();
    // Installs a view and answers the one it replaces.
    static std::unique_ptr<RegistroVista> instalar(std::unique_ptr<RegistroVista> vista);
};

// A view held in memory: tests fill it with the keys they need.
class RegistroMapa : public RegistroVista {
public:
    // Adds the key and every key above it.
    void AnadirClave(const QString &clave);
    // Adds the key when missing and sets one value of it.
    void PonerValor(const QString &clave, const QString &nombre, const QString &valor);

    bool ExisteClave(const QString &clave) const override;
    QString LeerValor(const QString &clave, const QString &nombre) const override;
    QStringList ListarSubclaves(const QString &clave) const override;

private:
    struct Clave {
        QStringList subclaves;
        QHash<QString, QString> valores; // by lower-case value name
    };
    QHash<QString, Clave> claves_; // by normalised key
};

// The answer on this system: the Java keys describe the installed default
// Java runtime (the "java" command, else /usr/lib/jvm/default-java, else the
// first runtime under /usr/lib/jvm); the viewer keys the installed PDF viewer
// (see AnadirClavesVisorPDF).
class RegistroLinux : public RegistroVista {
public:
    RegistroLinux();

    bool ExisteClave(const QString &clave) const override { return mapa_.ExisteClave(clave); }
    QString LeerValor(const QString &clave, const QString &nombre) const override { return mapa_.LeerValor(clave, nombre); }
    QStringList ListarSubclaves(const QString &clave) const override { return mapa_.ListarSubclaves(clave); }

    // The home folder of the runtime that the view describes, or empty.
    static QString CarpetaJavaInstalada();
    // The runtime's version as its "release" file states it, else the
    // folder's name.
    static QString VersionJava(const QString &carpeta);

private:
    RegistroMapa mapa_;
};

// The Java program inside a runtime's home folder.
QString EjecutableJava(const QString &carpetaJava);

} // namespace platform
