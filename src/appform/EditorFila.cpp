#include "appform/EditorFila.h"

#include "appform/TFVELDCoop.h"
#include "data/UCadenas.h"
#include "data/UUtilidades.h"
#include "form/ColoresCampo.h"
#include "form/SeguimientoFoco.h"
#include "form/TCheckBoxEx.h"
#include "form/TGrupoEx.h"
#include "form/TPBEditEx.h"
#include "form/UFuncion.h"
#include "form/UMenErr.h"
#include "form/UValidaciones.h"
#include "inventario/InventarioCampos.h"
#include "platformui/ServicioMensajes.h"
#include "solicitud/LimitesSolicitud.h"
#include "ui/OrdenProtegida.h"
#include "ui/TFAyuda00.h"

#include <QAction>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QToolButton>

#include <algorithm>
#include <stdexcept>

using namespace editores;
using inventario::qtexto;

namespace {

bool esDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool conComa(Clase clase)
{
    return clase == Clase::Importe || clase == Clase::Porcentaje;
}

bool esFecha(Clase clase)
{
    return clase == Clase::Fecha1900 || clase == Clase::Fecha2000;
}

constexpr int kAnchoCampoMinimo = 60;
constexpr int kAnchoCampoMaximo = 520;

} // namespace

EditorFila::EditorFila(TFVELDCoop *form, inventario::Campo rejilla, std::span<const EspecCampo> campos,
                       const Opciones &opciones)
    : QDialog(form), form_(form), rejilla_(rejilla), especs_(campos.begin(), campos.end()), opciones_(opciones)
{
    for (EspecCampo &e : especs_)
        if (e.columna >= 0)
            e.longitud = inventario::maxLength(rejilla, static_cast<std::size_t>(e.columna));
    setWindowTitle(opciones.titulo);
    setModal(true);
    CrearVentana(especs_);
}

EditorFila::~EditorFila() = default;

void EditorFila::CrearVentana(std::span<const EspecCampo> campos)
{
    auto *vertical = new QVBoxLayout(this);
    grupo_ = new QGroupBox(opciones_.tituloGrupo.isEmpty() ? opciones_.titulo : opciones_.tituloGrupo, this);
    grupo_->setObjectName(QStringLiteral("GroupBox1"));
    // Accepting moves the focus here, so that the field left runs its check.
    grupo_->setFocusPolicy(Qt::ClickFocus);
    auto *rejilla = new QGridLayout(grupo_);
    rejilla->setHorizontalSpacing(10);
    rejilla->setVerticalSpacing(6);
    rejilla->setColumnStretch(2, 1);
    vertical->addWidget(grupo_);

    if (std::any_of(campos.begin(), campos.end(), [](const EspecCampo &e) { return e.clase == Clase::Casilla; })) {
        grupoCasillas_ = new TGrupoEx(this);
        grupoCasillas_->setObjectName(QStringLiteral("GrupoCasillas"));
        grupoCasillas_->SetNombre(opciones_.grupoCasillas);
        grupoCasillas_->SetObligado(true);
    }

    int fila = 0;
    bool rotuloCasillas = false;
    for (const EspecCampo &e : campos) {
        QWidget *w = CrearCampo(e, grupo_);
        campos_.append(w);
        if (e.oculto) {
            w->hide();
            continue;
        }
        if (e.clase == Clase::Casilla) {
            if (!rotuloCasillas) {
                auto *rotulo = new QLabel(opciones_.grupoCasillas, grupo_);
                rotulo->setWordWrap(true);
                rejilla->addWidget(rotulo, fila++, 0, 1, 3);
                rotuloCasillas = true;
            }
            rejilla->addWidget(w, fila++, 1, 1, 2);
            continue;
        }
        auto *rotulo = new QLabel(qtexto(e.rotulo), grupo_);
        rotulo->setBuddy(w);
        rejilla->addWidget(rotulo, fila, 0, Qt::AlignRight | Qt::AlignVCenter);
        rejilla->addWidget(w, fila++, 1, Qt::AlignLeft);
    }

    aceptar_ = new QAction(this);
    aceptar_->setObjectName(QStringLiteral("Aceptar"));
    cancelar_ = new QAction(QStringLiteral("&Cancel·la"), this);
    cancelar_->setObjectName(QStringLiteral("Cancelar"));
    connect(aceptar_, &QAction::triggered, this, [this] { Protegido(nullptr, [this] { AceptarExecute(); }); });
    connect(cancelar_, &QAction::triggered, this, [this] { Protegido(nullptr, [this] { CancelarExecute(); }); });
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QAction *a : {aceptar_, cancelar_}) {
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("Btn") + a->objectName());
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(90);
        b->setCursor(Qt::PointingHandCursor);
        botones->addWidget(b);
        if (a == aceptar_)
            botonAceptar_ = b;
    }
    botones->addStretch(1);
    vertical->addLayout(botones);

    // Tab order: the fields as created, then the two buttons.
    QWidget *anterior = nullptr;
    for (QWidget *w : campos_) {
        if (anterior)
            QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
}

QWidget *EditorFila::CrearCampo(const EspecCampo &e, QWidget *padre)
{
    if (e.clase == Clase::Casilla) {
        auto *caja = new TCheckBoxEx(padre);
        caja->setObjectName(qtexto(e.nombre));
        caja->setText(qtexto(e.rotulo));
        caja->SetGrupo(grupoCasillas_);
        caja->installEventFilter(this);
        return caja;
    }
    auto *edit = new TPBEditEx(padre);
    edit->setObjectName(qtexto(e.nombre));
    edit->SetLongitudMaxima(e.longitud);
    edit->SetNombreCampo(qtexto(e.nombreCampo));
    edit->SetObligado(e.obligado);
    const QFontMetrics fm(edit->font());
    const int caracteres = e.longitud > 0 ? e.longitud : 20;
    edit->setFixedWidth(std::clamp(caracteres * fm.horizontalAdvance(QLatin1Char('0')) + 14, kAnchoCampoMinimo,
                                   kAnchoCampoMaximo));
    if (conComa(e.clase))
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    else if (esFecha(e.clase))
        edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    if (e.soloLectura) {
        edit->setEnabled(false);
        edit->SetColor(ColoresCampo::Blanco);
    }
    if (conComa(e.clase) || esFecha(e.clase)) {
        const bool fecha = esFecha(e.clase);
        edit->SetOnKeyPress([fecha](QChar &tecla, const QString &texto) {
            const bool valida = esDigito(tecla) || (fecha && (tecla == u'/' || tecla == u'-'))
                || (!fecha && tecla == u',' && !texto.contains(u','));
            if (!valida)
                tecla = QChar();
        });
    }
    connect(edit, &TPBEditEx::OnEnter, this, [this, edit] { Protegido(edit, [this, edit] { Entrar(edit); }); });
    connect(edit, &TPBEditEx::OnExit, this, [this, edit] { Salir(edit); });
    edit->installEventFilter(this);
    return edit;
}

// ---- components ----------------------------------------------------------------------

QWidget *EditorFila::Campo(std::size_t fila) const
{
    if (fila >= static_cast<std::size_t>(campos_.size()))
        throw std::out_of_range("row editor: no such field");
    return campos_[static_cast<qsizetype>(fila)];
}

TPBEditEx *EditorFila::Edicion(std::size_t fila) const
{
    return qobject_cast<TPBEditEx *>(Campo(fila));
}

TCheckBoxEx *EditorFila::Casilla(std::size_t fila) const
{
    return qobject_cast<TCheckBoxEx *>(Campo(fila));
}

const EspecCampo *EditorFila::Espec(const QWidget *campo) const
{
    const qsizetype i = campos_.indexOf(const_cast<QWidget *>(campo));
    return i < 0 ? nullptr : &especs_[static_cast<std::size_t>(i)];
}

// ---- field rules --------------------------------------------------------------------------

void EditorFila::Entrar(TPBEditEx *campo)
{
    const EspecCampo *e = Espec(campo);
    // Amounts are edited without their thousands dots and a ",00" ending.
    if (e && conComa(e->clase) && campo->isEnabled())
        campo->setText(QuitarFormatoImporte(campo->text()));
    AlEntrar(campo);
}

void EditorFila::AlEntrar(TPBEditEx *) {}

void EditorFila::DespuesDeSalir(TPBEditEx *, bool) {}

void EditorFila::Salir(TPBEditEx *campo)
{
    // A check that shows a box and puts the focus back must not run again
    // from inside itself.
    if (enSalida_)
        return;
    const QScopedValueRollback<bool> enCurso(enSalida_, true);
    const EspecCampo *e = Espec(campo);
    if (!e)
        return;
    Protegido(campo, [&] {
        const bool aceptado = ComprobarCampo(campo, *e);
        DespuesDeSalir(campo, aceptado);
    });
}

bool EditorFila::ComprobarCampo(TPBEditEx *campo, const EspecCampo &e)
{
    QString texto = campo->text();
    if (texto.isEmpty() || !campo->isEnabled())
        return true;
    QString codigo;
    switch (e.clase) {
    case Clase::Texto:
    case Clase::Casilla:
        return true;
    case Clase::Importe: {
        if (!vImportePositivo(texto, codigo)) {
            Rechazar(campo, DevuelveMensaje(codigo), Deshacer::MensajeVaciarVolver);
            return false;
        }
        campo->setText(texto);
        QString mensaje;
        if (!vLongitudMaxima(texto, e.longitud, mensaje)) {
            Rechazar(campo, mensaje, opciones_.limite);
            return false;
        }
        return true;
    }
    case Clase::Fecha1900:
        if (!ValidarFecha1900(texto, codigo)) {
            Rechazar(campo, DevuelveMensaje(codigo), Deshacer::MensajeVaciarVolver);
            return false;
        }
        campo->setText(texto);
        return true;
    case Clase::Fecha2000:
        if (!ValidarFecha2000(texto, codigo)) {
            Rechazar(campo, QStringLiteral("La data ha de ser posterior a 01/01/2000"), Deshacer::MensajeVaciarVolver);
            return false;
        }
        campo->setText(texto);
        return true;
    case Clase::Porcentaje:
        if (!vPorcentaje(texto, codigo)) {
            Rechazar(campo, DevuelveMensaje(codigo), Deshacer::MensajeVaciarVolver);
            return false;
        }
        campo->setText(FormatoImporte(ValorImporte(texto)));
        return true;
    }
    return true;
}

void EditorFila::Rechazar(TPBEditEx *campo, const QString &mensaje, Deshacer orden)
{
    switch (orden) {
    case Deshacer::MensajeVaciarVolver:
        Informar(mensaje);
        campo->clear();
        campo->setFocus(Qt::OtherFocusReason);
        break;
    case Deshacer::VolverMensajeVaciar:
        campo->setFocus(Qt::OtherFocusReason);
        Informar(mensaje);
        campo->clear();
        break;
    case Deshacer::VaciarVolverMensaje:
        campo->clear();
        campo->setFocus(Qt::OtherFocusReason);
        Informar(mensaje);
        break;
    }
}

bool EditorFila::FilaCabe(const QStringList &valores, int destino)
{
    const std::optional<QString> motivo = limites::FilaNoCabe(form_->Datos(), rejilla_, valores, destino);
    if (motivo)
        Informar(QStringLiteral("La fila no s'ha escrit: ") + *motivo + u'.');
    return !motivo;
}

void EditorFila::Informar(const QString &texto)
{
    platform::informacion(this, texto);
}

void EditorFila::Protegido(TPBEditEx *campo, const std::function<void()> &f)
{
    const std::optional<QString> fallo = FalloDe(f);
    if (!fallo)
        return;
    const QString error = TextoError(*fallo);
    if (campo)
        Rechazar(campo, error, Deshacer::MensajeVaciarVolver);
    else
        Informar(error);
}

void EditorFila::MostrarAyuda(const QString &fichero, int alto, int ancho)
{
    TFAyuda00::Mostrar(this, fichero, alto, ancho);
}

void EditorFila::CrearBotonLista(const QString &nombre, const std::function<void()> &alPulsar)
{
    auto *boton = new QToolButton(grupo_);
    boton->setObjectName(nombre);
    boton->hide();
    connect(boton, &QToolButton::clicked, this, [this, alPulsar] { Protegido(nullptr, alPulsar); });
}

void EditorFila::VaciarCampos()
{
    for (QWidget *w : campos_) {
        if (auto *edit = qobject_cast<TPBEditEx *>(w))
            edit->clear();
        else if (auto *caja = qobject_cast<TCheckBoxEx *>(w))
            caja->setChecked(false);
    }
}

bool EditorFila::MoverFoco(QWidget *destino)
{
    return SeguimientoFoco::MoverFoco(destino);
}

// ---- keys and closing -----------------------------------------------------------------------

bool EditorFila::eventFilter(QObject *objeto, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(objeto);
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (w && campos_.contains(w) && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            if (Espec(w)->aceptaConIntro)
                Protegido(nullptr, [this] { AceptarExecute(); });
            else
                focusNextPrevChild(true);
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            Protegido(nullptr, [this] { CancelarExecute(); });
            return true;
        }
    }
    return QDialog::eventFilter(objeto, event);
}

void EditorFila::reject()
{
    Protegido(nullptr, [this] { CancelarExecute(); });
}

void EditorFila::CancelarExecute()
{
    QDialog::reject();
}
