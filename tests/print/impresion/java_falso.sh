#!/bin/sh
# Plays the three PDF tools for the print tests, and the report check for
# the attachment tests. It keeps its records next to itself (it is always
# run by its full path): each run in registro (working folder, one argument
# a line, LC_ALL); the modes of the work files and folders it is handed, as
# they are while it runs, in permisos ("600 path"); what the tools answer is
# chosen by the words in modo.
d=$(dirname "$0")
modo=$(cat "$d/modo" 2>/dev/null)
{
    echo "--- $(pwd)"
    for a in "$@"; do echo "[$a]"; done
    echo "LC_ALL=$LC_ALL"
} >> "$d/registro"

tiene() { case " $modo " in *" $1 "*) return 0 ;; esac; return 1; }

# The runtime's options come first: the tool's own arguments start after the
# class, numbered from $5 as with the heap option alone before "-cp". An
# archive the options ask for is written as the runtime does, when it ends.
archivo=
while [ "$#" -gt 0 ] && [ "$2" != "-cp" ]; do
    case "$1" in -XX:ArchiveClassesAtExit=*) archivo="${1#*=}" ;; esac
    shift
done
[ -n "$archivo" ] && trap 'printf "clases de %s" "$4" > "$archivo"' EXIT

case "$4" in
pdfConv)
    com="$5"
    cp "$com" "$d/peticion.xml"
    mkdir -p "$d/paginas"
    grep -o '<inFile>[^<]*</inFile>' "$com" | sed 's/<inFile>\(.*\)<\/inFile>/\1/' | while IFS= read -r f; do
        cp "$f" "$d/paginas/"
        stat -c '%a %n' "$f" >> "$d/permisos"
        printf '%%PDF-1.4 pagina\n' > "${f%.xml}.pdf"
    done
    stat -c '%a %n' "$com" "$(dirname "$com")" temporals >> "$d/permisos"
    responder() {
        printf '<?xml version="1.0" encoding="UTF-8"?><comApp><response>%s</response></comApp>' "$1" > "$com"
    }
    if tiene aviso; then
        responder '<state>1</state><error><code>0</code><description>Avís</description></error>'
    elif tiene codigo5; then
        responder '<state>1</state><error><code>5</code><description>Avís greu</description></error>'
    elif tiene pagina; then
        responder "<state>2</state><error><code>2</code><description>Error al convertir la página 'x.xml': dolenta</description></error>"
    elif tiene sinrespuesta; then
        :
    elif tiene ilegible; then
        printf 'no es XML' > "$com"
    else
        responder '<state>0</state>'
    fi
    ;;
fenix/conversores/paginacionpdf/PdfMerge)
    stat -c '%a %n' "$5" >> "$d/permisos"
    printf '%%PDF-1.4 unido\n' > "$6"
    ;;
fenix/conversores/paginacionpdf/PostProcesoCabsPies)
    for x in "$9" "${10}" "${11}"; do
        cp "$x" "$d/"
        stat -c '%a %n' "$x" >> "$d/permisos"
    done
    salida="${16}"
    if tiene sinacceso; then
        printf 'El proceso no tiene acceso al archivo' > "$salida.txt"
    elif tiene errorpost; then
        printf 'Falta la plantilla «ini_t.xtf»' > "$salida.txt"
    elif tiene mudo; then
        :
    else
        printf '%%PDF-1.4 final\n' > "$salida"
    fi
    ;;
com/tervo/adjuntador/Main)
    salida="$5"
    stat -c '%a %n' "$(dirname "$salida")" "$7" >> "$d/permisos"
    if tiene adjuntador-mudo; then
        :
    elif tiene adjuntador-vacio; then
        : > "$salida"
    elif tiene adjuntador-error; then
        printf "No se ha podido adjuntar '%s': dolent\n" "$(basename "$6")" > "$salida.txt"
    else
        cp "$7" "$salida"
    fi
    ;;
esac
exit 0
