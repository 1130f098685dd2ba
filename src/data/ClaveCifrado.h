#pragma once

#include <QByteArray>

// The cipher passphrase of the program's data files. It is a setting: the
// file clau.key in the program folder (written by the build), overridden by
// the environment variable KOLIBRA_PASSPHRASE. It is never logged or shown.
class ClaveCifrado {
public:
    // The passphrase in Windows-1252 bytes, read once at first use.
    // Raises Excepcion when there is none.
    static QByteArray frase();

    // Reads the setting now, without remembering it.
    static QByteArray leer();
};
