#pragma once

#include "data/NodoXML.h"

#include <QDomDocument>
#include <QString>

#include <optional>

// Bindings of the "comApp" document, the request and answer file exchanged
// with the PDF converter. The program writes only workPaths/inFiles and
// reads only response/state and response/error; the rest of the vocabulary
// belongs to other uses of the converter and is bound so that a document
// read back keeps its shape.

class TXMLConfType : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;
    QString lang() const { return texto(QStringLiteral("lang")); }
    QString theme() const { return texto(QStringLiteral("theme")); }
    QString responseType() const { return texto(QStringLiteral("responseType")); }
    void setLang(const QString &v) const { setTexto(QStringLiteral("lang"), v); }
    void setTheme(const QString &v) const { setTexto(QStringLiteral("theme"), v); }
    void setResponseType(const QString &v) const { setTexto(QStringLiteral("responseType"), v); }
};

class TXMLParamsType : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;
    QString type() const { return texto(QStringLiteral("type")); }
    QString action() const { return texto(QStringLiteral("action")); }
    void setType(const QString &v) const { setTexto(QStringLiteral("type"), v); }
    void setAction(const QString &v) const { setTexto(QStringLiteral("action"), v); }
};

// One inFile: a text element.
class TXMLInFileType : public TXMLNodo {
public:
    static constexpr const char *kElemento = "inFile";
    using TXMLNodo::TXMLNodo;
    QString Text() const { return textoElemento(e_); }
    void SetText(const QString &v) const { setTextoElemento(e_, v); }
};

class TXMLInFilesType : public TXMLColeccion<TXMLInFileType> {
public:
    using TXMLColeccion::TXMLColeccion;
    QString Get_Item(int indice) const { return TXMLColeccion::Get_Item(indice).Text(); }
    void Add(const QString &texto) const { TXMLColeccion::Add().SetText(texto); }
    void Insert(int indice, const QString &texto) const { TXMLColeccion::Insert(indice).SetText(texto); }
};

class TXMLInContentType : public TXMLNodo {
public:
    static constexpr const char *kElemento = "inContent";
    using TXMLNodo::TXMLNodo;
    QString format() const { return e_.attribute(QStringLiteral("format")); }
    void setFormat(const QString &v) const { e_.setAttribute(QStringLiteral("format"), v); }
    QString Text() const { return textoElemento(e_); }
    void SetText(const QString &v) const { setTextoElemento(e_, v); }
};

using TXMLInContentsType = TXMLColeccion<TXMLInContentType>;

class TXMLWorkPathsType : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;
    TXMLInFilesType inFiles() const { return TXMLInFilesType(hijo(QStringLiteral("inFiles"))); }
    TXMLInContentsType inContents() const { return TXMLInContentsType(hijo(QStringLiteral("inContents"))); }
    QString inDir() const { return texto(QStringLiteral("inDir")); }
    QString instancesDir() const { return texto(QStringLiteral("instancesDir")); }
    QString outFile() const { return texto(QStringLiteral("outFile")); }
    QString outDir() const { return texto(QStringLiteral("outDir")); }
    void setInDir(const QString &v) const { setTexto(QStringLiteral("inDir"), v); }
    void setInstancesDir(const QString &v) const { setTexto(QStringLiteral("instancesDir"), v); }
    void setOutFile(const QString &v) const { setTexto(QStringLiteral("outFile"), v); }
    void setOutDir(const QString &v) const { setTexto(QStringLiteral("outDir"), v); }
};

class TXMLAppPathsType : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;
    QString jre() const { return texto(QStringLiteral("jre")); }
    QString gent() const { return texto(QStringLiteral("gent")); }
    QString controlPanel() const { return texto(QStringLiteral("controlPanel")); }
    QString signInterface() const { return texto(QStringLiteral("signInterface")); }
    QString saveInterface() const { return texto(QStringLiteral("saveInterface")); }
    QString signDOC() const { return texto(QStringLiteral("signDOC")); }
    QString signDOCjar() const { return texto(QStringLiteral("signDOCjar")); }
    QString savePDFjar() const { return texto(QStringLiteral("savePDFjar")); }
    void setJre(const QString &v) const { setTexto(QStringLiteral("jre"), v); }
    void setGent(const QString &v) const { setTexto(QStringLiteral("gent"), v); }
    void setControlPanel(const QString &v) const { setTexto(QStringLiteral("controlPanel"), v); }
    void setSignInterface(const QString &v) const { setTexto(QStringLiteral("signInterface"), v); }
    void setSaveInterface(const QString &v) const { setTexto(QStringLiteral("saveInterface"), v); }
    void setSignDOC(const QString &v) const { setTexto(QStringLiteral("signDOC"), v); }
    void setSignDOCjar(const QString &v) const { setTexto(QStringLiteral("signDOCjar"), v); }
    void setSavePDFjar(const QString &v) const { setTexto(QStringLiteral("savePDFjar"), v); }
};

class TXMLPdfType : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;
    QString pages() const { return texto(QStringLiteral("pages")); }
    QString pagewidth() const { return texto(QStringLiteral("pagewidth")); }
    QString pageheight() const { return texto(QStringLiteral("pageheight")); }
    void setPages(const QString &v) const { setTexto(QStringLiteral("pages"), v); }
    void setPagewidth(const QString &v) const { setTexto(QStringLiteral("pagewidth"), v); }
    void setPageheight(const QString &v) const { setTexto(QStringLiteral("pageheight"), v); }
};

class TXMLDataType : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;
    QString date() const { return texto(QStringLiteral("date")); }
    QString nif() const { return texto(QStringLiteral("nif")); }
    QString charge() const { return texto(QStringLiteral("charge")); }
    QString organization() const { return texto(QStringLiteral("organization")); }
    QString reason() const { return texto(QStringLiteral("reason")); }
    void setDate(const QString &v) const { setTexto(QStringLiteral("date"), v); }
    void setNif(const QString &v) const { setTexto(QStringLiteral("nif"), v); }
    void setCharge(const QString &v) const { setTexto(QStringLiteral("charge"), v); }
    void setOrganization(const QString &v) const { setTexto(QStringLiteral("organization"), v); }
    void setReason(const QString &v) const { setTexto(QStringLiteral("reason"), v); }
};

class TXMLAspectType : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;
    QString units() const { return texto(QStringLiteral("units")); }
    QString width() const { return texto(QStringLiteral("width")); }
    QString height() const { return texto(QStringLiteral("height")); }
    QString posX() const { return texto(QStringLiteral("posX")); }
    QString posY() const { return texto(QStringLiteral("posY")); }
    QString rotation() const { return texto(QStringLiteral("rotation")); }
    QString image() const { return texto(QStringLiteral("image")); }
    void setUnits(const QString &v) const { setTexto(QStringLiteral("units"), v); }
    void setWidth(const QString &v) const { setTexto(QStringLiteral("width"), v); }
    void setHeight(const QString &v) const { setTexto(QStringLiteral("height"), v); }
    void setPosX(const QString &v) const { setTexto(QStringLiteral("posX"), v); }
    void setPosY(const QString &v) const { setTexto(QStringLiteral("posY"), v); }
    void setRotation(const QString &v) const { setTexto(QStringLiteral("rotation"), v); }
    void setImage(const QString &v) const { setTexto(QStringLiteral("image"), v); }
};

class TXMLSignatureType : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;
    QString visible() const { return texto(QStringLiteral("visible")); }
    QString page() const { return texto(QStringLiteral("page")); }
    TXMLDataType data() const { return TXMLDataType(hijo(QStringLiteral("data"))); }
    TXMLAspectType aspect() const { return TXMLAspectType(hijo(QStringLiteral("aspect"))); }
    void setVisible(const QString &v) const { setTexto(QStringLiteral("visible"), v); }
    void setPage(const QString &v) const { setTexto(QStringLiteral("page"), v); }
};

class TXMLSignaturePDFType : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;
    TXMLPdfType pdf() const { return TXMLPdfType(hijo(QStringLiteral("pdf"))); }
    TXMLSignatureType signature() const { return TXMLSignatureType(hijo(QStringLiteral("signature"))); }
};

class TXMLSavePDFType : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;
    QString position() const { return texto(QStringLiteral("position")); }
    QString width() const { return texto(QStringLiteral("width")); }
    QString height() const { return texto(QStringLiteral("height")); }
    QString posX() const { return texto(QStringLiteral("posX")); }
    QString posY() const { return texto(QStringLiteral("posY")); }
    QString color() const { return texto(QStringLiteral("color")); }
    QString image() const { return texto(QStringLiteral("image")); }
    QString text() const { return texto(QStringLiteral("text")); }
    void setPosition(const QString &v) const { setTexto(QStringLiteral("position"), v); }
    void setWidth(const QString &v) const { setTexto(QStringLiteral("width"), v); }
    void setHeight(const QString &v) const { setTexto(QStringLiteral("height"), v); }
    void setPosX(const QString &v) const { setTexto(QStringLiteral("posX"), v); }
    void setPosY(const QString &v) const { setTexto(QStringLiteral("posY"), v); }
    void setColor(const QString &v) const { setTexto(QStringLiteral("color"), v); }
    void setImage(const QString &v) const { setTexto(QStringLiteral("image"), v); }
    void setText(const QString &v) const { setTexto(QStringLiteral("text"), v); }
};

class TXMLErrorType : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;
    QString code() const { return texto(QStringLiteral("code")); }
    QString description() const { return texto(QStringLiteral("description")); }
    QString detail() const { return texto(QStringLiteral("detail")); }
    void setCode(const QString &v) const { setTexto(QStringLiteral("code"), v); }
    void setDescription(const QString &v) const { setTexto(QStringLiteral("description"), v); }
    void setDetail(const QString &v) const { setTexto(QStringLiteral("detail"), v); }
};

class TXMLResultType : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;
    QString type() const { return texto(QStringLiteral("type")); }
    QString ext() const { return texto(QStringLiteral("ext")); }
    QString content() const { return texto(QStringLiteral("content")); }
    void setType(const QString &v) const { setTexto(QStringLiteral("type"), v); }
    void setExt(const QString &v) const { setTexto(QStringLiteral("ext"), v); }
    void setContent(const QString &v) const { setTexto(QStringLiteral("content"), v); }
};

class TXMLResponseType : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;
    QString state() const { return texto(QStringLiteral("state")); }
    TXMLErrorType error() const { return TXMLErrorType(hijo(QStringLiteral("error"))); }
    TXMLResultType result() const { return TXMLResultType(hijo(QStringLiteral("result"))); }
    void setState(const QString &v) const { setTexto(QStringLiteral("state"), v); }
};

// The root. It holds its document, so the binding is all a caller keeps.
class TXMLComAppType : public TXMLNodo {
public:
    TXMLComAppType() = default;
    explicit TXMLComAppType(QDomDocument documento)
        : TXMLNodo(documento.documentElement()), documento_(std::move(documento)) {}

    TXMLConfType conf() const { return TXMLConfType(hijo(QStringLiteral("conf"))); }
    TXMLParamsType params() const { return TXMLParamsType(hijo(QStringLiteral("params"))); }
    TXMLWorkPathsType workPaths() const { return TXMLWorkPathsType(hijo(QStringLiteral("workPaths"))); }
    TXMLAppPathsType appPaths() const { return TXMLAppPathsType(hijo(QStringLiteral("appPaths"))); }
    TXMLSignaturePDFType signaturePDF() const { return TXMLSignaturePDFType(hijo(QStringLiteral("signaturePDF"))); }
    QString signatureXMLZIP() const { return texto(QStringLiteral("signatureXMLZIP")); }
    TXMLSavePDFType savePDF() const { return TXMLSavePDFType(hijo(QStringLiteral("savePDF"))); }
    TXMLResponseType response() const { return TXMLResponseType(hijo(QStringLiteral("response"))); }
    void setSignatureXMLZIP(const QString &v) const { setTexto(QStringLiteral("signatureXMLZIP"), v); }

    const QDomDocument &Documento() const { return documento_; }

private:
    QDomDocument documento_;
};
using IXMLComAppType = TXMLComAppType;

// The root binding of a document whose root is "comApp".
TXMLComAppType GetcomApp(QDomDocument documento);

// A new, empty exchange document; none when it cannot be made.
std::optional<TXMLComAppType> NuevoComApp();
// The document read from a file, deciphered first when `Cifrado` (the padded
// cipher when `Relleno`); none when the file is missing, unreadable or not
// XML. Shows nothing.
std::optional<TXMLComAppType> CargarComApp(const QString &ruta, bool Cifrado, bool Relleno);
// Writes the declaration and the root element in UTF-8, enciphered when
// `Cifrar`; the file is readable by its owner only, since it names the
// application's work files. False on any failure; shows nothing.
bool GuardarComApp(const TXMLComAppType &comApp, const QString &ruta, bool Cifrar, bool Relleno);
