#pragma once

#include <QString>

class TXMLIniType;

// The connection settings the settings dialog shows: the proxy and the
// agency server's address, read from and written to the settings file
// ("proxy" and "servlet" of "ini").
struct AjustesConexion {
    bool proxyActivo = false;     // "activo" other than exactly "no"
    QString servidorProxy;        // "server"
    QString puertoProxy;          // "pport"
    bool autentificacion = false; // "autentificacion" other than exactly "no"
    QString usuario;              // "user"
    QString password;             // "pwd"
    QString servidor;             // servlet "servidor"
    QString puerto;               // servlet "puerto"
    QString ruta;                 // servlet "obtener"
    bool segur = false;           // servlet "modo" exactly "False" (HTTPS)

    static AjustesConexion De(const TXMLIniType &ini);
    // Writes "activo" "si"/"no", the proxy host and port as they stand, the
    // user and password only with authentication (else both empty), the
    // server, port and path, and "modo" "False"/"True". The other leaves
    // ("procesar" among them) keep their values.
    void Escribir(const TXMLIniType &ini) const;

    // The settings file; both raise Excepcion when it cannot be read (or
    // written), leaving the file as it was.
    static AjustesConexion Leer();
    void Guardar() const;
};

// The first-run flag file "llistats/primera.bd" of the program folder,
// found whatever the case of its folder's and its own name.
QString RutaPrimeraEjecucion();
bool EsPrimeraEjecucion();
void BorrarMarcaPrimeraEjecucion();
