#pragma once

// Why a request ended without a usable response and without an HTTP status.
enum class MotivoFallo {
    Ninguno,
    Cancelada,              // the user abandoned it
    DireccionNoValida,      // no host, or a port that is not a number from 1 to 65535
    SinConexion,            // no connection could be made (a runner told to try once)
    CertificadoCaducado,    // the server's certificate has expired
    CertificadoNoVigente,   // ... is not valid yet
    CertificadoOtroNombre,  // ... names another host
    CertificadoNoConfiable, // ... does not come from a trusted authority
    CertificadoNoValido,    // ... fails for another reason
    ConexionSegura,         // the TLS handshake failed without a certificate fault
    Comunicacion,           // anything else the HTTP client reported
};
