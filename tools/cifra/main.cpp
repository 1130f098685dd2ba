// kolibra-cifra: enciphers, deciphers and digests files in the program's
// layout, with the program's passphrase setting (clau.key beside the tool,
// or KOLIBRA_PASSPHRASE).
#include "data/Excepcion.h"
#include "data/TCrypto.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <cstring>

namespace {

const char *const kUso =
    "Uso: kolibra-cifra ORDEN ARGUMENTOS\n"
    "  encrypt ORIGEN DESTINO   cifra ORIGEN en DESTINO\n"
    "  decrypt ORIGEN DESTINO   descifra ORIGEN en DESTINO\n"
    "  sha256 FICHERO           SHA-256 de los bytes del fichero\n"
    "  md5 FICHERO              MD5 de los bytes del fichero (sin ceros iniciales)\n"
    "ORIGEN y DESTINO pueden ser el mismo fichero. La clave se lee de clau.key,\n"
    "en la carpeta del programa, o de la variable de entorno KOLIBRA_PASSPHRASE.\n";

int uso()
{
    std::fputs(kUso, stderr);
    return 2;
}

void imprimir(const QString &texto)
{
    std::printf("%s\n", texto.toLocal8Bit().constData());
}

int ejecutar(const char *orden, int nArgs, char **args)
{
    auto ruta = [&](int i) { return QFile::decodeName(args[i]); };
    const bool dosRutas = nArgs == 2;
    if (std::strcmp(orden, "encrypt") == 0 && dosRutas)
        TCrypto().EncriptarFichero(ruta(0), ruta(1));
    else if (std::strcmp(orden, "decrypt") == 0 && dosRutas)
        TCrypto().DesencriptarFichero(ruta(0), ruta(1));
    else if (std::strcmp(orden, "sha256") == 0 && nArgs == 1)
        imprimir(TCrypto::HashSHA256Fichero(ruta(0)));
    else if (std::strcmp(orden, "md5") == 0 && nArgs == 1)
        imprimir(TCrypto::HashMD5Fichero(ruta(0)));
    else
        return uso();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return uso();
    try {
        return ejecutar(argv[1], argc - 2, argv + 2);
    } catch (const Excepcion &e) {
        std::fprintf(stderr, "kolibra-cifra: %s\n", e.mensaje().toLocal8Bit().constData());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "kolibra-cifra: %s\n", e.what());
    }
    return 1;
}
