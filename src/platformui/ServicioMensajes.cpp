#include "platformui/ServicioMensajes.h"

#include "platform/Instalable.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTreeView>

#include <algorithm>
#include <array>
#include <utility>

namespace platform {

namespace {

using Instalado = Instalable<ServicioMensajes, ServicioMensajesQt>;

struct DatosBoton {
    Boton boton;
    const char *texto;
    QMessageBox::ButtonRole rol;
};

// In the order in which the buttons stand in a box.
constexpr std::array<DatosBoton, 9> kBotones{{
    {BotonSi, "&Sí", QMessageBox::YesRole},
    {BotonNo, "&No", QMessageBox::NoRole},
    {BotonAcepta, "Accepta", QMessageBox::AcceptRole},
    {BotonCancela, "Cancel·la", QMessageBox::RejectRole},
    {BotonAbortar, "&Abortar", QMessageBox::RejectRole},
    {BotonReintentar, "&Reintentar", QMessageBox::AcceptRole},
    {BotonIgnorar, "&Ignorar", QMessageBox::AcceptRole},
    {BotonTodo, "Tot", QMessageBox::YesRole},
    {BotonAyuda, "Aj&ut", QMessageBox::HelpRole},
}};

// The shown window a box or chooser opened for `padre` stands over: the
// window of `padre`, or while that one is not shown yet (a chooser still
// loading its list) the nearest shown window it belongs to, or the window
// in use. Qt centres a dialog on its parent's window as it stands, also on
// one that is not on screen.
QWidget *ventanaVisible(QWidget *padre)
{
    QWidget *w = padre ? padre->window() : nullptr;
    while (w && !w->isVisible())
        w = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    if (w)
        return w;
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// The file chooser's columns in its detail view.
constexpr int kColumnaNombre = 0;
constexpr int kColumnaFecha = 3;

// The file model's dates in the locale the program set (the interface
// language where the system names none); Qt's model writes them in the
// system's, English with no locale set.
class FechasEnIdioma : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &indice, int rol) const override
    {
        const auto *ficheros = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (rol == Qt::DisplayRole && indice.column() == kColumnaFecha && ficheros)
            return QLocale().toString(ficheros->lastModified(mapToSource(indice)), QLocale::ShortFormat);
        return QIdentityProxyModel::data(indice, rol);
    }
};

// Qt sizes the date column for an English date, narrower than the heading
// in the interface language ("Data de modificació"): the column takes its
// heading's width from the name column, so that the columns still fit.
void ajustarColumnaFecha(QFileDialog &dialogo)
{
    auto *detalle = dialogo.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!detalle)
        return;
    QHeaderView *cabecera = detalle->header();
    const int falta = cabecera->sectionSizeHint(kColumnaFecha) - cabecera->sectionSize(kColumnaFecha);
    if (falta <= 0)
        return;
    cabecera->resizeSection(kColumnaFecha, cabecera->sectionSize(kColumnaFecha) + falta);
    cabecera->resizeSection(kColumnaNombre, std::max(cabecera->sectionSizeHint(kColumnaNombre),
                                                     cabecera->sectionSize(kColumnaNombre) - falta));
}

// The chooser keeps its recent folders in Qt's own settings file, in the
// user's configuration folder: like everything the program writes, the
// user's alone, also when another program made it readable by others.
void ajustesQtPrivados()
{
    const QString ruta = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile fichero(ruta);
    const QFileDevice::Permissions privados = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (fichero.open(QIODevice::Append, privados))
        fichero.setPermissions(privados);
}

// A file chooser, run modally; the chosen paths, none when cancelled.
QStringList elegir(QWidget *padre, const QString &titulo, const QString &carpeta, const QString &filtro,
                   QFileDialog::FileMode modo, QFileDialog::AcceptMode aceptar = QFileDialog::AcceptOpen)
{
    ajustesQtPrivados();
    QFileDialog dialogo(ventanaVisible(padre), titulo);
    dialogo.setProxyModel(new FechasEnIdioma(&dialogo));
    dialogo.setFileMode(modo);
    dialogo.setAcceptMode(aceptar);
    if (modo == QFileDialog::Directory)
        dialogo.setOption(QFileDialog::ShowDirsOnly);
    if (!filtro.isEmpty())
        dialogo.setNameFilter(filtro);
    // A path naming a file (the save chooser's proposal) opens its folder
    // with the name filled in.
    const QFileInfo inicio(carpeta);
    if (carpeta.isEmpty() || inicio.isDir() || carpeta.endsWith(u'/')) {
        dialogo.setDirectory(carpeta);
    } else {
        dialogo.setDirectory(inicio.absolutePath());
        dialogo.selectFile(inicio.fileName());
    }
    ajustarColumnaFecha(dialogo);
    if (dialogo.exec() != QDialog::Accepted)
        return {};
    return dialogo.selectedFiles();
}

Boton primerBoton(Botones botones)
{
    for (const DatosBoton &b : kBotones)
        if (botones & b.boton)
            return b.boton;
    return BotonAcepta;
}

} // namespace

QString tituloMensaje(TipoMensaje tipo)
{
    switch (tipo) {
    case TipoMensaje::Informacion: return QStringLiteral("Informació");
    case TipoMensaje::Aviso: return QStringLiteral("Avís");
    case TipoMensaje::Error: return QStringLiteral("Error");
    case TipoMensaje::Confirmacion: return QStringLiteral("Confirmació");
    }
    return {};
}

QString textoBoton(Boton boton)
{
    for (const DatosBoton &b : kBotones)
        if (b.boton == boton)
            return QString::fromUtf8(b.texto);
    return {};
}

ServicioMensajes &ServicioMensajes::instancia()
{
    return Instalado::instancia();
}

std::unique_ptr<ServicioMensajes> ServicioMensajes::instalar(std::unique_ptr<ServicioMensajes> servicio)
{
    return Instalado::instalar(std::move(servicio));
}

Boton ServicioMensajesQt::mostrar(QWidget *padre, TipoMensaje tipo, const QString &texto, Botones botones)
{
    QMessageBox caja(ventanaVisible(padre));
    caja.setWindowTitle(tituloMensaje(tipo));
    // The system's texts break their lines with a CR alone, which a label
    // here would not show as a break.
    caja.setText(QString(texto).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n'));
    // The text can be selected and copied, and Tab reaches it.
    caja.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (auto *rotulo = caja.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
        rotulo->setFocusPolicy(Qt::StrongFocus);
    switch (tipo) {
    case TipoMensaje::Informacion: caja.setIcon(QMessageBox::Information); break;
    case TipoMensaje::Aviso: caja.setIcon(QMessageBox::Warning); break;
    case TipoMensaje::Error: caja.setIcon(QMessageBox::Critical); break;
    case TipoMensaje::Confirmacion: caja.setIcon(QMessageBox::Question); break;
    }
    if (botones == BotonNinguno)
        botones = BotonAcepta;
    QList<std::pair<QAbstractButton *, Boton>> creados;
    for (const DatosBoton &b : kBotones) {
        if (botones & b.boton)
            creados.append({caja.addButton(QString::fromUtf8(b.texto), b.rol), b.boton});
    }
    caja.setDefaultButton(static_cast<QPushButton *>(creados.first().first));
    caja.exec();
    for (const auto &[boton, valor] : std::as_const(creados))
        if (caja.clickedButton() == boton)
            return valor;
    // Closed with Escape or the title bar: the box's cancelling answer.
    if (botones & BotonCancela) return BotonCancela;
    if (botones & BotonNo) return BotonNo;
    return primerBoton(botones);
}

QString ServicioMensajesQt::elegirFicheroAbrir(QWidget *padre, const QString &titulo, const QString &carpeta, const QString &filtro)
{
    return elegir(padre, titulo, carpeta, filtro, QFileDialog::ExistingFile).value(0);
}

QStringList ServicioMensajes::elegirFicherosAbrir(QWidget *padre, const QString &titulo, const QString &carpeta, const QString &filtro)
{
    const QString ruta = elegirFicheroAbrir(padre, titulo, carpeta, filtro);
    return ruta.isEmpty() ? QStringList() : QStringList{ruta};
}

QStringList ServicioMensajesQt::elegirFicherosAbrir(QWidget *padre, const QString &titulo, const QString &carpeta, const QString &filtro)
{
    return elegir(padre, titulo, carpeta, filtro, QFileDialog::ExistingFiles);
}

QString ServicioMensajesQt::elegirFicheroGuardar(QWidget *padre, const QString &titulo, const QString &ruta, const QString &filtro)
{
    return elegir(padre, titulo, ruta, filtro, QFileDialog::AnyFile, QFileDialog::AcceptSave).value(0);
}

QString ServicioMensajesQt::elegirCarpeta(QWidget *padre, const QString &titulo, const QString &carpeta)
{
    return elegir(padre, titulo, carpeta, QString(), QFileDialog::Directory).value(0);
}

QStringList ServicioMensajesGuion::textos() const
{
    QStringList lista;
    for (const Mensaje &m : mensajes_)
        lista.append(m.texto);
    return lista;
}

Boton ServicioMensajesGuion::mostrar(QWidget *, TipoMensaje tipo, const QString &texto, Botones botones)
{
    mensajes_.append({tipo, texto, botones});
    if (respuestas_.empty())
        return primerBoton(botones == BotonNinguno ? BotonAcepta : botones);
    const Boton respuesta = respuestas_.front();
    respuestas_.pop_front();
    return respuesta;
}

QString ServicioMensajesGuion::siguienteRuta()
{
    if (rutas_.empty())
        return {};
    QString ruta = rutas_.front();
    rutas_.pop_front();
    return ruta;
}

QString ServicioMensajesGuion::elegirFicheroAbrir(QWidget *, const QString &, const QString &, const QString &)
{
    return siguienteRuta();
}

QString ServicioMensajesGuion::elegirFicheroGuardar(QWidget *, const QString &, const QString &, const QString &)
{
    return siguienteRuta();
}

QString ServicioMensajesGuion::elegirCarpeta(QWidget *, const QString &, const QString &)
{
    return siguienteRuta();
}

Boton informacion(QWidget *padre, const QString &texto)
{
    return ServicioMensajes::instancia().mostrar(padre, TipoMensaje::Informacion, texto, BotonAcepta);
}

bool preguntaSiNo(QWidget *padre, const QString &texto)
{
    return ServicioMensajes::instancia().mostrar(padre, TipoMensaje::Informacion, texto, BotonSi | BotonNo) == BotonSi;
}

void aviso(QWidget *padre, const QString &texto)
{
    ServicioMensajes::instancia().mostrar(padre, TipoMensaje::Aviso, texto, BotonAcepta);
}

void error(QWidget *padre, const QString &texto)
{
    ServicioMensajes::instancia().mostrar(padre, TipoMensaje::Error, texto, BotonAcepta);
}

} // namespace platform
