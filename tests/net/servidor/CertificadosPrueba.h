#pragma once

#include "ServidorFalso.h"

#include <QSslCertificate>
#include <QString>

// Certificates for the HTTPS tests, made once per test program with the
// `openssl` command in a temporary folder: a test authority that the tests
// trust, and server certificates for 127.0.0.1 and localhost signed by it
// (one valid, one expired), one for another host name, and one signed by an
// authority nobody trusts.
struct CertificadosPrueba {
    // The set of this program; check `error` before use.
    static const CertificadosPrueba &obtener();

    QString error; // empty when everything was made
    QSslCertificate autoridad;
    ServidorFalso::Certificado bueno;
    ServidorFalso::Certificado caducado;
    ServidorFalso::Certificado otroNombre;
    ServidorFalso::Certificado ajeno;
};
