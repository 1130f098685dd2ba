#include "CertificadosPrueba.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr int maxEsperaMs = 30000;

class Fabrica {
public:
    explicit Fabrica(const QString &carpeta)
        : carpeta_(carpeta)
    {
    }

    QString error;

    // A self-signed authority "nombre" with its own signing database.
    bool autoridad(const QString &nombre)
    {
        escribir(nombre + QStringLiteral(".idx"), {});
        escribir(nombre + QStringLiteral(".srl"), "1000\n");
        escribir(nombre + QStringLiteral(".cnf"), configuracion(nombre));
        return openssl({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                        QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                        QStringLiteral("-nodes"), QStringLiteral("-keyout"), nombre + QStringLiteral(".key"),
                        QStringLiteral("-out"), nombre + QStringLiteral(".crt"), QStringLiteral("-days"),
                        QStringLiteral("3650"), QStringLiteral("-subj"), QStringLiteral("/CN=") + nombre,
                        QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                        QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
    }

    // A server certificate signed by `autoridad` with the extension section
    // `extension` of its configuration; `fechas` are openssl ca's date options.
    ServidorFalso::Certificado servidor(const QString &autoridad, const QString &nombre, const QString &extension,
                                        const QStringList &fechas)
    {
        if (!openssl({QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                      QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                      QStringLiteral("-nodes"), QStringLiteral("-keyout"), nombre + QStringLiteral(".key"),
                      QStringLiteral("-out"), nombre + QStringLiteral(".csr"), QStringLiteral("-subj"),
                      QStringLiteral("/CN=") + nombre})
            || !openssl(QStringList{QStringLiteral("ca"), QStringLiteral("-batch"), QStringLiteral("-notext"),
                                    QStringLiteral("-config"), autoridad + QStringLiteral(".cnf"),
                                    QStringLiteral("-cert"), autoridad + QStringLiteral(".crt"),
                                    QStringLiteral("-keyfile"), autoridad + QStringLiteral(".key"),
                                    QStringLiteral("-extensions"), extension, QStringLiteral("-in"),
                                    nombre + QStringLiteral(".csr"), QStringLiteral("-out"),
                                    nombre + QStringLiteral(".crt")}
                        + fechas))
            return ServidorFalso::Certificado();
        ServidorFalso::Certificado c;
        c.certificado = QSslCertificate(leer(nombre + QStringLiteral(".crt")), QSsl::Pem);
        c.clave = QSslKey(leer(nombre + QStringLiteral(".key")), QSsl::Ec, QSsl::Pem);
        if (c.certificado.isNull() || c.clave.isNull())
            error = QStringLiteral("cannot read ") + nombre;
        return c;
    }

    QByteArray leer(const QString &fichero) const
    {
        QFile f(carpeta_ + QLatin1Char('/') + fichero);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QByteArray configuracion(const QString &nombre) const
    {
        const QByteArray base = QFile::encodeName(carpeta_ + QLatin1Char('/') + nombre);
        return "[ ca ]\ndefault_ca = propia\n"
               "[ propia ]\n"
               "database = " + base + ".idx\n"
               "serial = " + base + ".srl\n"
               "new_certs_dir = " + QFile::encodeName(carpeta_) + "\n"
               "default_md = sha256\npolicy = cualquiera\nunique_subject = no\ndefault_days = 30\n"
               "[ cualquiera ]\ncommonName = supplied\n"
               "[ local ]\nbasicConstraints = critical,CA:FALSE\nextendedKeyUsage = serverAuth\n"
               "subjectAltName = IP:127.0.0.1,DNS:localhost\n"
               "[ otro ]\nbasicConstraints = critical,CA:FALSE\nextendedKeyUsage = serverAuth\n"
               "subjectAltName = DNS:otro-servidor.example\n";
    }

    void escribir(const QString &fichero, const QByteArray &datos)
    {
        QFile f(carpeta_ + QLatin1Char('/') + fichero);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(datos) != datos.size())
            error = QStringLiteral("cannot write ") + fichero;
    }

    bool openssl(const QStringList &argumentos)
    {
        if (!error.isEmpty())
            return false;
        QProcess p;
        p.setWorkingDirectory(carpeta_);
        p.start(QStringLiteral("openssl"), argumentos);
        if (!p.waitForFinished(maxEsperaMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            error = QStringLiteral("openssl ") + argumentos.join(QLatin1Char(' ')) + QStringLiteral(": ")
                    + p.errorString() + QLatin1Char(' ') + QString::fromLocal8Bit(p.readAllStandardError());
            return false;
        }
        return true;
    }

    QString carpeta_;
};

CertificadosPrueba fabricar()
{
    CertificadosPrueba c;
    QTemporaryDir carpeta;
    if (!carpeta.isValid()) {
        c.error = QStringLiteral("no temporary folder");
        return c;
    }
    Fabrica f(carpeta.path());
    const QStringList vigente;
    const QStringList pasado{QStringLiteral("-startdate"), QStringLiteral("20200101000000Z"),
                             QStringLiteral("-enddate"), QStringLiteral("20200201000000Z")};
    if (f.autoridad(QStringLiteral("autoritat-proves")) && f.autoridad(QStringLiteral("autoritat-aliena"))) {
        c.autoridad = QSslCertificate(f.leer(QStringLiteral("autoritat-proves.crt")), QSsl::Pem);
        c.bueno = f.servidor(QStringLiteral("autoritat-proves"), QStringLiteral("bo"), QStringLiteral("local"), vigente);
        c.caducado = f.servidor(QStringLiteral("autoritat-proves"), QStringLiteral("caducat"), QStringLiteral("local"), pasado);
        c.otroNombre = f.servidor(QStringLiteral("autoritat-proves"), QStringLiteral("altre-nom"), QStringLiteral("otro"), vigente);
        c.ajeno = f.servidor(QStringLiteral("autoritat-aliena"), QStringLiteral("alie"), QStringLiteral("local"), vigente);
    }
    c.error = f.error;
    return c;
}

} // namespace

const CertificadosPrueba &CertificadosPrueba::obtener()
{
    static const CertificadosPrueba certificados = fabricar();
    return certificados;
}
