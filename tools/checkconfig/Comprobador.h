#pragma once

#include <QDomDocument>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class ThttpRTC;

// What the configuration checker checks, read from the program's request
// ("CheckConfig"): the Java runtime and the PDF viewer when asked, the proxy
// when it is on, and a connection to each address, through that proxy.
class Comprobador {
public:
    struct Resultado {
        bool correcto = false;
        QString detalle;
    };
    struct Paso {
        QString titulo;
        std::function<Resultado()> ejecutar;
    };

    // Raises Excepcion when the request is not a CheckConfig document.
    explicit Comprobador(QDomDocument peticion);
    Comprobador(const Comprobador &) = delete;
    Comprobador &operator=(const Comprobador &) = delete;
    // The request file; raises Excepcion when it cannot be read or parsed.
    static std::unique_ptr<Comprobador> DeFichero(const QString &ruta);

    // The text in the request's language: "es" gives the Spanish one, any
    // other language the Catalan one.
    QString Texto(const char16_t *catalan, const char16_t *castellano) const;

    const QList<Paso> &Pasos() const { return pasos_; }

    // Abandons the connection in progress (its step fails as cancelled).
    void Cancelar();

    // "1.8.0_292" against "1.4": the numbers of each text in order, a missing
    // one counting 0. Negative, zero or positive as in a comparison.
    static int CompararVersiones(const QString &a, const QString &b);

private:
    void AnadirJava();
    void AnadirVisor();
    void AnadirProxy();
    void AnadirConexiones();
    Resultado Conectar(int indice);

    QDomDocument peticion_;
    bool castellano_ = false;
    QList<Paso> pasos_;
    ThttpRTC *enCurso_ = nullptr;
    bool cancelado_ = false;
};
