#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The encryption and digest service of the program's data files.
//
// Enciphered layout: 8 bytes of salt, 16 bytes of IV, then the ciphertext,
// exactly as long as the plaintext. The key is SHA-256(salt + passphrase).
// Full blocks are AES-256-CBC; a final partial block of r bytes is XORed with
// the first r bytes of AES-Encrypt(last ciphertext block, or the IV when there
// is none). Nothing detects a wrong passphrase or damaged data: they decrypt
// to wrong bytes.
//
// Plain operations raise Excepcion on failure; the padded pair returns
// nothing instead. An instance may be used from one thread at a time.
class TCrypto {
public:
    // Uses the configured passphrase (ClaveCifrado); raises when there is none.
    TCrypto();
    // Uses `frase`, given in Windows-1252 bytes.
    explicit TCrypto(QByteArray frase);

    QByteArray EncriptarStream(const QByteArray &plano) const;
    // Raises Excepcion when `cifrado` is shorter than salt and IV.
    QByteArray DesencriptarStream(const QByteArray &cifrado) const;

    // Files go through the cipher piece by piece, in memory that does not
    // grow with their size. The target is replaced atomically, so source and
    // target may be the same path and a failure leaves the previous target
    // whole. Raise Excepcion. A deciphered target is readable by its owner
    // only.
    void EncriptarFichero(const QString &origen, const QString &destino) const;
    void DesencriptarFichero(const QString &origen, const QString &destino) const;

    // PKCS#7 variant. The padding is appended to `plano` itself before it is
    // enciphered. Decryption removes the last k bytes when the last byte k is
    // 1 to 16 and leaves the data as it is otherwise.
    std::optional<QByteArray> EncriptarStreamRelleno(QByteArray &plano) const;
    std::optional<QByteArray> DesencriptarStreamRelleno(const QByteArray &cifrado) const;

    // Readies the library's cipher and digests, which it otherwise loads on
    // their first use: the program calls it on another thread at start-up.
    static void Preparar();

    // SHA-256 as 64 upper-case hex digits; text is hashed in Windows-1252.
    static QString HashSHA256(const QString &texto);
    static QString HashSHA256(const QByteArray &datos);
    // The same of a text that `texto` hands, in pieces, to the function it
    // is given (no piece may end between the two halves of a character):
    // a long text need never be whole in memory. Raises Excepcion.
    using Piezas = std::function<void(const std::function<void(const QString &pieza)> &)>;
    static QString HashSHA256(const Piezas &texto);
    // MD5 as upper-case hex digits with every leading "0" removed.
    static QString HashMD5(const QByteArray &datos);
    // The same digests of a file's bytes, read piece by piece; raise
    // Excepcion when the file cannot be read.
    static QString HashSHA256Fichero(const QString &ruta);
    static QString HashMD5Fichero(const QString &ruta);

protected:
    // Enciphers with the given salt (8 bytes) and IV (16 bytes) instead of
    // random ones: known-answer tests need a fixed layout.
    QByteArray encriptarCon(const QByteArray &plano, const QByteArray &sal, const QByteArray &iv) const;

private:
    // `cifrado` holds salt and IV followed by room for the ciphertext;
    // `plano` may point into that room (in-place encryption).
    void cifrar(const char *plano, QByteArray &cifrado) const;
    // `plano` may be cifrado's own data after the header (in-place).
    void descifrar(const QByteArray &cifrado, char *plano) const;

    QByteArray frase_;
};
