#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

// An exact decimal amount. Amount texts and the doubles read from them are
// turned into their decimal value (the shortest text that reads back as the
// double, so 0,1 is one tenth), summed and rounded in decimal: 0,10 + 0,20
// is 0,30 and 2,675 rounds as 2,675 does, not as its binary neighbour.
class Importe {
public:
    enum class Redondeo { MitadAlejada, MitadPar };

    Importe() = default;
    // Raises Excepcion("1001") for a value that is not finite or has more
    // than 27 integer digits.
    static Importe DeNumero(double numero);
    // ValorImporte of the text, exactly.
    static Importe DeTexto(const QString &texto);

    Importe operator+(const Importe &o) const { return Importe(valor_ + o.valor_); }
    Importe operator-(const Importe &o) const { return Importe(valor_ - o.valor_); }
    Importe &operator+=(const Importe &o) { valor_ += o.valor_; return *this; }
    Importe &operator-=(const Importe &o) { valor_ -= o.valor_; return *this; }
    bool operator==(const Importe &o) const { return valor_ == o.valor_; }
    bool operator<(const Importe &o) const { return valor_ < o.valor_; }
    bool esNegativo() const { return valor_ < 0; }

    // Rounded to two decimals.
    Importe Centimos(Redondeo redondeo) const;
    // "1.234,50": two decimals, halves away from zero, as ImporteATexto.
    QString Formato() const;
    // The longest text Formato gives: a sign, 30 integer digits with their
    // thousands dots, and the decimals.
    static constexpr int kLongitudMaxima = 43;
    double Numero() const;

private:
    __extension__ typedef __int128 Entero;
    static constexpr long long kEscala = 1000000000; // units of 10^-9

    explicit Importe(Entero valor) : valor_(valor) {}
    Entero valor_ = 0;
};

// Amount-text functions; they share the helpers of UUtilidades.

// Every "." removed.
QString QuitarPuntosImporte(const QString &texto);
// "1234,00" gives "1234"; other decimals stay.
QString QuitarCerosImporte(const QString &texto);
// QuitarPuntosImporte, then QuitarCerosImporte.
QString LimpiarImporte(const QString &texto);
// "1.234,5" gives 1234.5; the empty text 0; raises Excepcion("1001").
double ValorImporte(const QString &texto);
// 1234.5 gives "1.234,50".
QString FormatoImporte(double numero);

enum TSigno { sgPositivo, sgNegativo };

// One field of a computed sum.
struct TCamposItem {
    // Name of a component of the form whose text is an amount.
    QString Campo;
    // The field receives the total and takes no part in it.
    bool CampoResultado = false;
    // Stored only.
    bool CampoEncontrado = false;
    TSigno Signo = sgPositivo;

    // For lists of items: the field's name, or the item class's name.
    QString DisplayName() const;
};

using TCamposCollection = QList<TCamposItem>;

// Adds up the amounts shown in some fields of its form, each with its sign,
// and writes the total into the result fields.
class TFuncion : public QObject {
    Q_OBJECT

public:
    // The owner is the form in which the field names are looked up.
    explicit TFuncion(QObject *owner);

    const TCamposCollection &Campos() const { return campos_; }
    void SetCampos(const TCamposCollection &campos) { campos_ = campos; }
    TCamposItem &Add() { return campos_.emplace_back(); }
    QObject *FormActua() const { return formActua_; }

    // Computes the total and writes it into the result fields, each of which
    // fires its own change event. A field that does not show an amount
    // raises Excepcion("1001") and no result field is written.
    void Calcular();

private:
    QPointer<QObject> formActua_;
    TCamposCollection campos_;
};
