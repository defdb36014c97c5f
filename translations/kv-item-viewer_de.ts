<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ActionRegistry</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Go</source>
        <translation>&amp;Gehe zu</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>Catalogue</name>
    <message>
        <source>Can&apos;t create folder &quot;%1&quot;.</source>
        <translation>Ordner „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Can&apos;t read file &quot;%1&quot;.</source>
        <translation>Datei „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Can&apos;t convert picture %1 to PNG.</source>
        <translation>Bild %1 kann nicht in PNG umgewandelt werden.</translation>
    </message>
    <message>
        <source>Can&apos;t write file &quot;%1&quot;: %2.</source>
        <translation>Datei „%1“ kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>Can&apos;t write the catalogue: out of memory.</source>
        <translation>Der Katalog kann nicht geschrieben werden: kein Speicher mehr frei.</translation>
    </message>
    <message>
        <source>Can&apos;t write the catalogue: %1.</source>
        <translation>Der Katalog kann nicht geschrieben werden: %1.</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>added</source>
        <translation>hinzugefügt</translation>
    </message>
    <message>
        <source>removed</source>
        <translation>entfernt</translation>
    </message>
</context>
<context>
    <name>CatalogueExportAction</name>
    <message>
        <source>Export &amp;catalogue…</source>
        <translation>&amp;Katalog exportieren…</translation>
    </message>
    <message>
        <source>Export catalogue</source>
        <translation>Katalog exportieren</translation>
    </message>
    <message>
        <source>Writing the catalogue: %1 of %2 files</source>
        <translation>Katalog wird geschrieben: %1 von %2 Dateien</translation>
    </message>
    <message numerus="yes">
        <source>Wrote the catalogue of %n item(s) to &quot;%1&quot;.</source>
        <translation>
            <numerusform>Katalog mit %n Gegenstand nach „%1“ geschrieben.</numerusform>
            <numerusform>Katalog mit %n Gegenständen nach „%1“ geschrieben.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CatalogueFolder</name>
    <message>
        <source>Can&apos;t write the catalogue to &quot;%1&quot;: %2.</source>
        <translation>Der Katalog kann nicht nach „%1“ geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>Can&apos;t write the catalogue: the folder name is empty.</source>
        <translation>Der Katalog kann nicht geschrieben werden: der Ordnername ist leer.</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>es ist kein Ordner</translation>
    </message>
    <message>
        <source>it holds the game&apos;s file &quot;%1&quot;</source>
        <translation>er enthält die Datei „%1“ des Spiels</translation>
    </message>
    <message>
        <source>the folder is not writable</source>
        <translation>der Ordner ist nicht beschreibbar</translation>
    </message>
    <message>
        <source>the folder is not empty and holds no catalogue written by this viewer</source>
        <translation>der Ordner ist nicht leer und enthält keinen von diesem Betrachter geschriebenen Katalog</translation>
    </message>
    <message>
        <source>Can&apos;t create folder &quot;%1&quot;.</source>
        <translation>Ordner „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is in the catalogue&apos;s place and was not written by it</source>
        <translation>„%1“ steht an der Stelle des Katalogs und wurde nicht von ihm geschrieben</translation>
    </message>
    <message>
        <source>Can&apos;t write file &quot;%1&quot;: %2.</source>
        <translation>Datei „%1“ kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>Can&apos;t remove file &quot;%1&quot;.</source>
        <translation>Datei „%1“ kann nicht entfernt werden.</translation>
    </message>
</context>
<context>
    <name>CatalogueLanguagesDialog</name>
    <message>
        <source>Languages of the game</source>
        <translation>Sprachen des Spiels</translation>
    </message>
    <message>
        <source>The catalogue can tell browsers and screen readers which language the game&apos;s texts are in. Give the languages as language tags, such as de or pt-BR. They are asked once for this game.</source>
        <translation>Der Katalog kann Browsern und Bildschirmlesern sagen, in welcher Sprache die Texte des Spiels sind. Gib die Sprachen als Sprachkennungen an, etwa de oder pt-BR. Sie werden für dieses Spiel einmal erfragt.</translation>
    </message>
    <message>
        <source>&amp;Primary language:</source>
        <translation>&amp;Hauptsprache:</translation>
    </message>
    <message>
        <source>&amp;Alternate language:</source>
        <translation>&amp;Zweitsprache:</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t mark</source>
        <translation>&amp;Nicht kennzeichnen</translation>
    </message>
</context>
<context>
    <name>ChangedColumn</name>
    <message>
        <source>Versions are not recorded (View ▸ History ▸ Record versions is off).</source>
        <translation>Versionen werden nicht aufgezeichnet (Ansicht ▸ Verlauf ▸ Versionen aufzeichnen ist aus).</translation>
    </message>
    <message>
        <source>No changes to show: %1</source>
        <translation>Keine Änderungen anzuzeigen: %1</translation>
    </message>
    <message>
        <source>Fewer than two versions of this game are recorded: nothing to compare.</source>
        <translation>Von diesem Spiel sind weniger als zwei Versionen aufgezeichnet: nichts zu vergleichen.</translation>
    </message>
    <message>
        <source>The fields changed between version “%1” and the newest</source>
        <translation>Die zwischen Version „%1“ und der neuesten geänderten Felder</translation>
    </message>
</context>
<context>
    <name>CodePageMenu</name>
    <message>
        <source>Text &amp;encoding</source>
        <translation>Text&amp;kodierung</translation>
    </message>
    <message>
        <source>Automatic (Windows-%1)</source>
        <translation>Automatisch (Windows-%1)</translation>
    </message>
</context>
<context>
    <name>CodePages</name>
    <message>
        <source>Thai (Windows-874)</source>
        <translation>Thailändisch (Windows-874)</translation>
    </message>
    <message>
        <source>Central European (Windows-1250)</source>
        <translation>Mitteleuropäisch (Windows-1250)</translation>
    </message>
    <message>
        <source>Cyrillic (Windows-1251)</source>
        <translation>Kyrillisch (Windows-1251)</translation>
    </message>
    <message>
        <source>Western (Windows-1252)</source>
        <translation>Westeuropäisch (Windows-1252)</translation>
    </message>
    <message>
        <source>Greek (Windows-1253)</source>
        <translation>Griechisch (Windows-1253)</translation>
    </message>
    <message>
        <source>Turkish (Windows-1254)</source>
        <translation>Türkisch (Windows-1254)</translation>
    </message>
    <message>
        <source>Hebrew (Windows-1255)</source>
        <translation>Hebräisch (Windows-1255)</translation>
    </message>
    <message>
        <source>Arabic (Windows-1256)</source>
        <translation>Arabisch (Windows-1256)</translation>
    </message>
    <message>
        <source>Baltic (Windows-1257)</source>
        <translation>Baltisch (Windows-1257)</translation>
    </message>
    <message>
        <source>Vietnamese (Windows-1258)</source>
        <translation>Vietnamesisch (Windows-1258)</translation>
    </message>
    <message>
        <source>Japanese (Windows-932)</source>
        <translation>Japanisch (Windows-932)</translation>
    </message>
    <message>
        <source>Chinese Simplified (Windows-936)</source>
        <translation>Chinesisch (vereinfacht) (Windows-936)</translation>
    </message>
    <message>
        <source>Korean (Windows-949)</source>
        <translation>Koreanisch (Windows-949)</translation>
    </message>
    <message>
        <source>Chinese Traditional (Windows-950)</source>
        <translation>Chinesisch (traditionell) (Windows-950)</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>Usage: </source>
        <translation>Aufruf: </translation>
    </message>
    <message>
        <source>   or: </source>
        <translation>  oder: </translation>
    </message>
    <message>
        <source>
Viewer for the item database of Karvellan.

Without --export, --diff, --compare or --tree the window opens on ITEMS_FILE,
or on the items file it had open last time. The others open no window and
need no display; each reads the itemcreations.dat beside each items file.
</source>
        <translation>
Betrachter für die Gegenstandsdatenbank von Karvellan.

Ohne --export, --diff, --compare oder --tree öffnet sich das Fenster mit ITEMS_FILE
oder mit der zuletzt geöffneten Gegenstandsdatei. Die anderen öffnen kein Fenster
und brauchen keine Anzeige; jede liest die itemcreations.dat neben jeder
Gegenstandsdatei.
</translation>
    </message>
    <message>
        <source>Displays this help.</source>
        <translation>Zeigt diese Hilfe an.</translation>
    </message>
    <message>
        <source>Write every item of ITEMS_FILE as %1.</source>
        <translation>Jeden Gegenstand von ITEMS_FILE als %1 schreiben.</translation>
    </message>
    <message>
        <source>With --export: only the items EXPR keeps (see below).</source>
        <translation>Mit --export: nur die Gegenstände, die EXPR behält (siehe unten).</translation>
    </message>
    <message>
        <source>With --export: write to FILE instead of standard output (html: the folder).</source>
        <translation>Mit --export: in FILE statt auf die Standardausgabe schreiben (html: der Ordner).</translation>
    </message>
    <message>
        <source>Print what NEW_ITEMS_FILE changed against OLD_ITEMS_FILE.</source>
        <translation>Ausgeben, was NEW_ITEMS_FILE gegenüber OLD_ITEMS_FILE geändert hat.</translation>
    </message>
    <message>
        <source>With --diff, --compare or --tree: text (the default) or JSON.</source>
        <translation>Mit --diff, --compare oder --tree: Text (Vorgabe) oder JSON.</translation>
    </message>
    <message>
        <source>Print the items of ITEMS_FILE side by side.</source>
        <translation>Die Gegenstände von ITEMS_FILE nebeneinander ausgeben.</translation>
    </message>
    <message>
        <source>Print how ITEM is made, all the way down, with totals.</source>
        <translation>Ausgeben, wie ITEM hergestellt wird, bis ganz unten, mit Summen.</translation>
    </message>
    <message>
        <source>With --tree: how many to make (1 to 9999; default 1).</source>
        <translation>Mit --tree: wie viele hergestellt werden (1 bis 9999; Vorgabe 1).</translation>
    </message>
    <message>
        <source>The Windows code page of the game&apos;s texts (see below).</source>
        <translation>Die Windows-Codepage der Spieltexte (siehe unten).</translation>
    </message>
    <message>
        <source>With --export wiki: the columns after the number and the names (fields by export name, Recipe).</source>
        <translation>Mit --export wiki: die Spalten nach der Nummer und den Namen (Felder mit Exportnamen, Recipe).</translation>
    </message>
    <message>
        <source>With --export wiki-infobox: the template each item calls (default %1).</source>
        <translation>Mit --export wiki-infobox: die Vorlage, die jeder Gegenstand aufruft (Vorgabe %1).</translation>
    </message>
    <message>
        <source>The language of these texts and of the catalogue&apos;s pages: de, pl or en (default: the system&apos;s).</source>
        <translation>Die Sprache dieser Texte und der Seiten des Katalogs: de, pl oder en (Vorgabe: die des Systems).</translation>
    </message>
    <message>
        <source>--ui-language: &quot;%1&quot; is no language of the viewer; use de, pl or en.</source>
        <translation>--ui-language: „%1“ ist keine Sprache des Betrachters; de, pl oder en verwenden.</translation>
    </message>
    <message>
        <source>--codepage: &quot;%1&quot; is not a supported code page; see --help.</source>
        <translation>--codepage: „%1“ ist keine unterstützte Codepage; siehe --help.</translation>
    </message>
    <message>
        <source>--codepage: code page %1 is not available on this system.</source>
        <translation>--codepage: Codepage %1 ist auf diesem System nicht verfügbar.</translation>
    </message>
    <message>
        <source>%1 and %2 can&apos;t be used together.</source>
        <translation>%1 und %2 können nicht zusammen verwendet werden.</translation>
    </message>
    <message>
        <source>--output goes with --export only.</source>
        <translation>--output geht nur mit --export.</translation>
    </message>
    <message>
        <source>--query goes with --export only.</source>
        <translation>--query geht nur mit --export.</translation>
    </message>
    <message>
        <source>--format goes with --diff, --compare or --tree only.</source>
        <translation>--format geht nur mit --diff, --compare oder --tree.</translation>
    </message>
    <message>
        <source>--quantity goes with --tree only.</source>
        <translation>--quantity geht nur mit --tree.</translation>
    </message>
    <message>
        <source>--format: unknown format &quot;%1&quot;; use text or json.</source>
        <translation>--format: unbekanntes Format „%1“; text oder json verwenden.</translation>
    </message>
    <message>
        <source>--export: unknown format &quot;%1&quot;; use %2.</source>
        <translation>--export: unbekanntes Format „%1“; %2 verwenden.</translation>
    </message>
    <message>
        <source>--export %1 needs --output DIR.</source>
        <translation>--export %1 braucht --output DIR.</translation>
    </message>
    <message>
        <source>--output: the file name is empty.</source>
        <translation>--output: der Dateiname ist leer.</translation>
    </message>
    <message>
        <source>--output: the catalogue is a folder, not standard output.</source>
        <translation>--output: der Katalog ist ein Ordner, nicht die Standardausgabe.</translation>
    </message>
    <message>
        <source>--query: %1.</source>
        <translation>--query: %1.</translation>
    </message>
    <message>
        <source>--columns goes with --export wiki only.</source>
        <translation>--columns geht nur mit --export wiki.</translation>
    </message>
    <message>
        <source>--columns: no column &quot;%1&quot;; use a field&apos;s export name or Recipe.</source>
        <translation>--columns: keine Spalte „%1“; den Exportnamen eines Feldes oder Recipe verwenden.</translation>
    </message>
    <message>
        <source>--wiki-template goes with --export wiki-infobox only.</source>
        <translation>--wiki-template geht nur mit --export wiki-infobox.</translation>
    </message>
    <message>
        <source>--wiki-template: &quot;%1&quot; is not a template name.</source>
        <translation>--wiki-template: „%1“ ist kein Vorlagenname.</translation>
    </message>
    <message>
        <source>--export takes one items file, %1 given.</source>
        <translation>--export nimmt eine Gegenstandsdatei, %1 angegeben.</translation>
    </message>
    <message>
        <source>%1 takes one items file, %2 given.</source>
        <translation>%1 nimmt eine Gegenstandsdatei, %2 angegeben.</translation>
    </message>
    <message>
        <source>--diff takes two items files, old and new, %1 given.</source>
        <translation>--diff nimmt zwei Gegenstandsdateien, alt und neu, %1 angegeben.</translation>
    </message>
    <message>
        <source>The window opens one items file, %1 given.</source>
        <translation>Das Fenster öffnet eine Gegenstandsdatei, %1 angegeben.</translation>
    </message>
    <message>
        <source>can&apos;t write standard output: %1</source>
        <translation>Standardausgabe kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>--query: %1</source>
        <translation>--query: %1</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>Standardausgabe</translation>
    </message>
    <message>
        <source>The window is not started here.</source>
        <translation>Das Fenster wird hier nicht gestartet.</translation>
    </message>
    <message>
        <source>With --export html: the languages of the game&apos;s texts, primary then alternate, as language tags (BCP 47), such as de,en. The catalogue remembers them.</source>
        <translation>Mit --export html: die Sprachen der Texte des Spiels, erst Haupt-, dann Zweitsprache, als Sprachkennungen (BCP 47), etwa de,en. Der Katalog merkt sie sich.</translation>
    </message>
    <message>
        <source>--languages goes with --export html only.</source>
        <translation>--languages geht nur mit --export html.</translation>
    </message>
    <message>
        <source>--languages: &quot;%1&quot; is not two language tags (BCP 47), such as de,en.</source>
        <translation>--languages: „%1“ sind nicht zwei Sprachkennungen (BCP 47), etwa de,en.</translation>
    </message>
    <message>
        <source>
--export writes every record of ITEMS_FILE in file order: ItemIndex, every
field of the record by name in record order (texts decoded with the game&apos;s
code page) and the recipe the item&apos;s card shows. JSON is an array of one
object per item, its &quot;Recipe&quot; null for an item without one; CSV (RFC 4180,
UTF-8) has a header row and the recipe as the columns RecipeIngredient1 ...
RecipeReqIntellect, empty for an item without one. With --output the file is
replaced only when the export succeeded.

--export wiki writes a MediaWiki table (class &quot;wikitable sortable&quot;): the
number, both names and the --columns, one row per item, game text that the
wiki would read as markup kept in &lt;nowiki&gt;. --export wiki-infobox writes one
template call per item, {{Item|number=...|name=...|...}}, each after a
comment line with the item&apos;s page name.

--export html writes a web catalogue into the folder DIR: an index of the
items (searchable, sortable), a page per item, the pictures; it opens from
disk in any browser. DIR is created if missing; an existing DIR is replaced
only when it is empty or holds a catalogue written by this viewer.
--languages PRIMARY,ALTERNATE (language tags such as de,en) marks the game&apos;s
texts with their languages; the catalogue remembers them for the next export.
With two or more versions of its game in the history store (the items file&apos;s
folder, or --game NAME), each item&apos;s page has a History section.
--query EXPR writes only the items that EXPR keeps, in file order, as the
window&apos;s find field finds them (the window&apos;s filters play no part). EXPR is
terms separated by spaces, all of which must hold: FIELD OP NUMBER compares
a number field as the export writes it (price&gt;=1000, reqlevel&lt;30; OP one of
= != &lt; &lt;= &gt; &gt;=); FIELD:TEXT looks for TEXT in a text field in any case and
with or without accents (description:dwarves); has:recipe, is:draft and
is:smithing; any other word is looked for in both names, and digits also
find the item of that number. FIELD is ItemIndex or a field&apos;s name as the
export writes it, in any case. Double quotes keep a phrase together:
name:&quot;iron sword&quot;.

--diff compares two versions of the game&apos;s items file record by record by
ItemIndex, with the recipes: items added, removed and changed, each changed
field as &quot;Field: old → new&quot; (recipe fields as Recipe.Ingredient1 ...).

--compare shows up to 8 items side by side, the first the reference: one row
per record field that is not 0 (texts: not empty) in one of them, by its
export name, then the recipe and the &quot;Used in&quot; counts. Amounts show their
difference to the reference in brackets: &quot;12 (+5)&quot;, &quot;3 (−2)&quot;, &quot;7 (=)&quot;.
JSON: {&quot;Items&quot;: [...], &quot;Names&quot;: [...], &quot;Rows&quot;: [{&quot;Field&quot;, &quot;Values&quot;}]}.

--tree prints the ways the game&apos;s files describe to make ITEM (its
components, each of its drafts with the draft&apos;s components, its recipe),
expanded all the way down, with the count of each for --quantity (1 to
9999, default 1), then the totals: the raw materials, following the first
way of each item, and the plans (drafts) needed. Recipes record no
quantities. An item met again on its own path is marked (cycle), one past
16 levels (deeper).

--record keeps ITEMS_FILE and its recipes as the newest version of its game
(the items file&apos;s folder, or --game NAME) in the history store, storing only
the items that changed; --import records folders that each hold an items.dat,
oldest first, labelled by folder name. --versions lists the recorded versions,
--history an item&apos;s changes version by version, and --changes what --diff
prints between the versions labelled --from and --to (default: the newest).
The store is history.sqlite in the user&apos;s data folder (on Linux
$XDG_DATA_HOME/Karvellan/KV Item Viewer/).

Code pages for --codepage:
%1     0  automatic: the one Windows uses for the system&apos;s language

A file whose length is not a whole number of records is read up to its last
whole record, with a warning on standard error.

Exit status: 0 done (--diff: no differences), 1 --diff found differences,
2 trouble (a file that can&apos;t be read or written, a wrong option).
</source>
        <translation>
--export schreibt jeden Datensatz von ITEMS_FILE in Dateireihenfolge: ItemIndex,
jedes Feld des Datensatzes mit Namen in Datensatzreihenfolge (Texte in der
Codepage des Spiels dekodiert) und das Rezept, das die Karte des Gegenstands
zeigt. JSON ist ein Array mit einem Objekt je Gegenstand, sein „Recipe“ null bei
einem Gegenstand ohne Rezept; CSV (RFC 4180, UTF-8) hat eine Kopfzeile und das
Rezept als die Spalten RecipeIngredient1 ... RecipeReqIntellect, leer bei einem
Gegenstand ohne Rezept. Mit --output wird die Datei nur ersetzt, wenn der Export
gelungen ist.

--export wiki schreibt eine MediaWiki-Tabelle (Klasse „wikitable sortable“): die
Nummer, beide Namen und die --columns, eine Zeile je Gegenstand; Spieltext, den
das Wiki als Markup lesen würde, steht in &lt;nowiki&gt;. --export wiki-infobox
schreibt einen Vorlagenaufruf je Gegenstand, {{Item|number=...|name=...|...}},
jeweils nach einer Kommentarzeile mit dem Seitennamen des Gegenstands.

--export html schreibt einen Webkatalog in den Ordner DIR: eine Übersicht der
Gegenstände (durchsuchbar, sortierbar), eine Seite je Gegenstand, die Bilder; er
öffnet sich von der Festplatte in jedem Browser. DIR wird angelegt, wenn er
fehlt; ein vorhandener DIR wird nur ersetzt, wenn er leer ist oder einen von
diesem Betrachter geschriebenen Katalog enthält.
--languages PRIMARY,ALTERNATE (Sprachkennungen wie de,en) kennzeichnet die
Texte des Spiels mit ihren Sprachen; der Katalog merkt sie sich für den
nächsten Export.
Sind im Verlaufsspeicher zwei oder mehr Versionen seines Spiels (des Ordners der
Items-Datei oder --game NAME), hat die Seite jedes Gegenstands einen Abschnitt
„Verlauf“.
--query EXPR schreibt nur die Gegenstände, die EXPR behält, in Dateireihenfolge,
so wie das Suchfeld des Fensters sie findet (die Filter des Fensters spielen
keine Rolle). EXPR sind durch Leerzeichen getrennte Bedingungen, die alle
gelten müssen: FIELD OP NUMBER vergleicht ein Zahlenfeld so, wie der Export es
schreibt (price&gt;=1000, reqlevel&lt;30; OP eines von = != &lt; &lt;= &gt; &gt;=); FIELD:TEXT
sucht TEXT in einem Textfeld, ohne Rücksicht auf Groß- und Kleinschreibung und
Akzente (description:dwarves); has:recipe, is:draft und is:smithing; jedes
andere Wort wird in beiden Namen gesucht, und Ziffern finden auch den
Gegenstand mit dieser Nummer. FIELD ist ItemIndex oder der Name eines Feldes,
wie der Export ihn schreibt, in beliebiger Schreibung. Doppelte Anführungszeichen
halten eine Wortgruppe zusammen: name:&quot;iron sword&quot;.

--diff vergleicht zwei Versionen der Gegenstandsdatei des Spiels Datensatz für
Datensatz nach ItemIndex, mit den Rezepten: hinzugefügte, entfernte und
geänderte Gegenstände, jedes geänderte Feld als „Feld: alt → neu“ (Rezeptfelder
als Recipe.Ingredient1 ...).

--compare zeigt bis zu 8 Gegenstände nebeneinander, den ersten als Bezug: eine
Zeile je Datensatzfeld, das bei einem von ihnen nicht 0 (Texte: nicht leer) ist,
mit seinem Exportnamen, dann das Rezept und die Zahlen von „Used in“. Mengen
zeigen ihren Unterschied zum Bezug in Klammern: „12 (+5)“, „3 (−2)“, „7 (=)“.
JSON: {&quot;Items&quot;: [...], &quot;Names&quot;: [...], &quot;Rows&quot;: [{&quot;Field&quot;, &quot;Values&quot;}]}.

--tree gibt die Wege aus, auf denen die Dateien des Spiels ITEM herstellen (seine
Bestandteile, jeden seiner Baupläne mit dessen Bestandteilen, sein Rezept), ganz
bis unten aufgeklappt, mit der Anzahl von allem für --quantity (1 bis 9999,
Vorgabe 1), dann die Summen: die Rohstoffe, jeweils dem ersten Weg jedes
Gegenstands folgend, und die nötigen Pläne (Baupläne). Rezepte verzeichnen keine
Mengen. Ein Gegenstand, der auf seinem eigenen Pfad wiederkehrt, wird mit (cycle)
markiert, einer jenseits von 16 Ebenen mit (deeper).

--record bewahrt ITEMS_FILE und seine Rezepte als neueste Version seines Spiels
(der Ordner der Gegenstandsdatei oder --game NAME) im Verlaufsspeicher auf und
speichert nur die geänderten Gegenstände; --import zeichnet Ordner auf, die je
eine items.dat enthalten, die ältesten zuerst, benannt nach dem Ordner.
--versions listet die aufgezeichneten Versionen, --history die Änderungen eines
Gegenstands Version für Version und --changes das, was --diff zwischen den
Versionen --from und --to (Vorgabe: die neueste) ausgibt. Der Speicher ist
history.sqlite im Datenordner des Benutzers (unter Linux
$XDG_DATA_HOME/Karvellan/KV Item Viewer/).

Codepages für --codepage:
%1     0  automatisch: die, die Windows für die Sprache des Systems verwendet

Eine Datei, deren Länge keine ganze Zahl von Datensätzen ist, wird bis zu ihrem
letzten ganzen Datensatz gelesen, mit einer Warnung auf der Standardfehlerausgabe.

Exit-Status: 0 erledigt (--diff: keine Unterschiede), 1 --diff hat Unterschiede
gefunden, 2 Probleme (eine Datei, die nicht gelesen oder geschrieben werden kann,
eine falsche Option).
</translation>
    </message>
    <message>
        <source>--game goes with --export html only.</source>
        <translation>--game geht nur mit --export html.</translation>
    </message>
</context>
<context>
    <name>CompareCommand</name>
    <message>
        <source>list them as 12,57,3.</source>
        <translation>sie als 12,57,3 auflisten.</translation>
    </message>
    <message>
        <source>--compare: no items given; </source>
        <translation>--compare: keine Gegenstände angegeben; </translation>
    </message>
    <message>
        <source>--compare: &quot;%1&quot; is not an item number; </source>
        <translation>--compare: „%1“ ist keine Gegenstandsnummer; </translation>
    </message>
    <message>
        <source>--compare: item %1 is listed twice.</source>
        <translation>--compare: Gegenstand %1 ist zweimal aufgeführt.</translation>
    </message>
    <message>
        <source>--compare: at most %1 items, %2 given.</source>
        <translation>--compare: höchstens %1 Gegenstände, %2 angegeben.</translation>
    </message>
</context>
<context>
    <name>ComparisonActions</name>
    <message>
        <source>&amp;Comparison</source>
        <translation>&amp;Vergleich</translation>
    </message>
    <message>
        <source>A&amp;dd to comparison</source>
        <translation>Zum &amp;Vergleich hinzufügen</translation>
    </message>
</context>
<context>
    <name>ComparisonWindow</name>
    <message>
        <source>Compare items</source>
        <translation>Gegenstände vergleichen</translation>
    </message>
    <message>
        <source>&amp;Only differences</source>
        <translation>&amp;Nur Unterschiede</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copies the rows shown as tab-separated text and as CSV</source>
        <translation>Kopiert die gezeigten Zeilen als tabulatorgetrennten Text und als CSV</translation>
    </message>
    <message>
        <source>Right-click a column&apos;s header to make it the reference</source>
        <translation>Rechtsklick auf den Kopf einer Spalte macht sie zum Bezug</translation>
    </message>
    <message>
        <source>%1 is compared already.</source>
        <translation>%1 wird schon verglichen.</translation>
    </message>
    <message>
        <source>Added %1.</source>
        <translation>%1 hinzugefügt.</translation>
    </message>
    <message>
        <source>Added %1; at most %2 items are compared, so the oldest, %3, was removed.</source>
        <translation>%1 hinzugefügt; höchstens %2 Gegenstände werden verglichen, daher wurde der älteste, %3, entfernt.</translation>
    </message>
    <message>
        <source>Removed %1.</source>
        <translation>%1 entfernt.</translation>
    </message>
    <message>
        <source>%1 is the reference.</source>
        <translation>%1 ist der Bezug.</translation>
    </message>
    <message>
        <source>Add items with Edit ▸ Add to comparison (Ctrl+D), or drop them here.</source>
        <translation>Gegenstände mit Bearbeiten ▸ Zum Vergleich hinzufügen (Strg+D) hinzufügen oder hier ablegen.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Removes %1 from the comparison</source>
        <translation>Entfernt %1 aus dem Vergleich</translation>
    </message>
    <message>
        <source>The reference: the other columns are measured against it</source>
        <translation>Der Bezug: die anderen Spalten werden an ihm gemessen</translation>
    </message>
    <message>
        <source> — better than the reference</source>
        <translation> — besser als der Bezug</translation>
    </message>
    <message>
        <source> — worse than the reference</source>
        <translation> — schlechter als der Bezug</translation>
    </message>
    <message>
        <source> (differs)</source>
        <translation> (abweichend)</translation>
    </message>
    <message>
        <source>Set as &amp;reference</source>
        <translation>Als &amp;Bezug festlegen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message numerus="yes">
        <source>Copied %n row(s).</source>
        <translation>
            <numerusform>%n Zeile kopiert.</numerusform>
            <numerusform>%n Zeilen kopiert.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CraftingTreeActions</name>
    <message>
        <source>&amp;Crafting tree</source>
        <translation>&amp;Herstellungsbaum</translation>
    </message>
</context>
<context>
    <name>CraftingTreeWindow</name>
    <message>
        <source>Crafting tree</source>
        <translation>Herstellungsbaum</translation>
    </message>
    <message>
        <source>&amp;Quantity:</source>
        <translation>&amp;Anzahl:</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Gegenstand</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Rolle</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>&amp;Totals</source>
        <translation>&amp;Summen</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>No item is shown: show a card to see how it is made.</source>
        <translation>Kein Gegenstand wird gezeigt: eine Karte zeigen, um zu sehen, wie er hergestellt wird.</translation>
    </message>
    <message>
        <source>Plan: %1</source>
        <translation>Bauplan: %1</translation>
    </message>
    <message>
        <source>(nothing: the files describe no way to make it)</source>
        <translation>(nichts: die Dateien beschreiben keinen Weg, ihn herzustellen)</translation>
    </message>
    <message>
        <source>&amp;Expand all</source>
        <translation>Alle &amp;aufklappen</translation>
    </message>
    <message>
        <source>C&amp;ollapse all</source>
        <translation>Alle &amp;zuklappen</translation>
    </message>
</context>
<context>
    <name>DataExportActions</name>
    <message>
        <source>&amp;Copy card</source>
        <translation>Karte &amp;kopieren</translation>
    </message>
    <message>
        <source>Copy card as &amp;image</source>
        <translation>Karte als &amp;Bild kopieren</translation>
    </message>
    <message>
        <source>Copy as &amp;wiki infobox</source>
        <translation>Als &amp;Wiki-Infobox kopieren</translation>
    </message>
    <message>
        <source>&amp;Export list…</source>
        <translation>Liste &amp;exportieren…</translation>
    </message>
    <message>
        <source>Export &amp;all items…</source>
        <translation>&amp;Alle Gegenstände exportieren…</translation>
    </message>
    <message>
        <source>Export list</source>
        <translation>Liste exportieren</translation>
    </message>
    <message>
        <source>Export all items</source>
        <translation>Alle Gegenstände exportieren</translation>
    </message>
    <message>
        <source>Exporting: %1 of %2 items</source>
        <translation>Export: %1 von %2 Gegenständen</translation>
    </message>
    <message numerus="yes">
        <source>Exported %Ln item(s) to &quot;%1&quot;.</source>
        <translation>
            <numerusform>%Ln Gegenstand nach „%1“ exportiert.</numerusform>
            <numerusform>%Ln Gegenstände nach „%1“ exportiert.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Wiki template…</source>
        <translation>&amp;Wiki-Vorlage…</translation>
    </message>
    <message>
        <source>Wiki template</source>
        <translation>Wiki-Vorlage</translation>
    </message>
    <message>
        <source>The template each wiki infobox calls (Copy as wiki infobox, the export of wiki infoboxes):</source>
        <translation>Die Vorlage, die jede Wiki-Infobox aufruft (Als Wiki-Infobox kopieren, der Export von Wiki-Infoboxen):</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a template name: it holds &apos;|&apos;, &apos;{&apos; or &apos;}&apos;.</source>
        <translation>„%1“ ist kein Vorlagenname: er enthält „|“, „{“ oder „}“.</translation>
    </message>
</context>
<context>
    <name>DisplayGuard</name>
    <message>
        <source>kv-item-viewer: no display found to open the window on (is DISPLAY set?); --export, --diff, --compare and --tree need none, see --help.</source>
        <translation>kv-item-viewer: kein Bildschirm gefunden, auf dem das Fenster geöffnet werden kann (ist DISPLAY gesetzt?); --export, --diff, --compare und --tree brauchen keinen, siehe --help.</translation>
    </message>
</context>
<context>
    <name>ExportFormats</name>
    <message>
        <source>JSON files (*.json)</source>
        <translation>JSON-Dateien (*.json)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>a web catalogue</source>
        <translation>einen Webkatalog</translation>
    </message>
    <message>
        <source>a wiki table</source>
        <translation>eine Wiki-Tabelle</translation>
    </message>
    <message>
        <source>Wiki tables (*.wiki)</source>
        <translation>Wiki-Tabellen (*.wiki)</translation>
    </message>
    <message>
        <source>wiki infoboxes</source>
        <translation>Wiki-Infoboxen</translation>
    </message>
    <message>
        <source>Wiki infoboxes (*.wikitext)</source>
        <translation>Wiki-Infoboxen (*.wikitext)</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 oder %2</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>&amp;Choose</source>
        <translation>&amp;Auswählen</translation>
    </message>
    <message>
        <source>Open items file</source>
        <translation>Gegenstandsdatei öffnen</translation>
    </message>
    <message>
        <source>Items files (*.dat)</source>
        <translation>Gegenstandsdateien (*.dat)</translation>
    </message>
</context>
<context>
    <name>FilterRows</name>
    <message>
        <source>Show armors</source>
        <translation>Rüstungen zeigen</translation>
    </message>
    <message>
        <source>Show helms</source>
        <translation>Helme zeigen</translation>
    </message>
    <message>
        <source>Show amulets</source>
        <translation>Amulette zeigen</translation>
    </message>
    <message>
        <source>Show rings &amp; bracelets</source>
        <translation>Ringe &amp; Armreife zeigen</translation>
    </message>
    <message>
        <source>Show gloves</source>
        <translation>Handschuhe zeigen</translation>
    </message>
    <message>
        <source>Show weapons</source>
        <translation>Waffen zeigen</translation>
    </message>
    <message>
        <source>Show shields</source>
        <translation>Schilde zeigen</translation>
    </message>
    <message>
        <source>Show legs</source>
        <translation>Beinschutz zeigen</translation>
    </message>
    <message>
        <source>Show boots</source>
        <translation>Stiefel zeigen</translation>
    </message>
    <message>
        <source>Show other items</source>
        <translation>Andere Gegenstände zeigen</translation>
    </message>
    <message>
        <source>Smithing items only</source>
        <translation>Nur Schmiedegegenstände</translation>
    </message>
</context>
<context>
    <name>FindController</name>
    <message>
        <source>&amp;Find item</source>
        <translation>Gegenstand &amp;suchen</translation>
    </message>
    <message>
        <source>Open the game&apos;s items.dat: File ▸ Open… (Ctrl+O), or drop it here.</source>
        <translation>Die items.dat des Spiels öffnen: Datei ▸ Öffnen… (Strg+O), oder hier ablegen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; can&apos;t be opened.</source>
        <translation>„%1“ kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is gone; the list returns when it does.</source>
        <translation>„%1“ ist verschwunden; die Liste kehrt mit der Datei zurück.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is empty.</source>
        <translation>„%1“ ist leer.</translation>
    </message>
    <message>
        <source>No item matches &quot;%1&quot;.</source>
        <translation>Kein Gegenstand passt zu „%1“.</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %Ln item(s)</source>
        <translation>
            <numerusform>%1 von %Ln Gegenstand</numerusform>
            <numerusform>%1 von %Ln Gegenständen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln item(s)</source>
        <translation>
            <numerusform>%Ln Gegenstand</numerusform>
            <numerusform>%Ln Gegenstände</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> · %Ln more hidden by filters</source>
        <translation>
            <numerusform> · %Ln weiterer ausgefiltert</numerusform>
            <numerusform> · %Ln weitere ausgefiltert</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FindStatus</name>
    <message>
        <source>Show them</source>
        <translation>Zeigen</translation>
    </message>
    <message>
        <source>List every item of the file that the find keeps</source>
        <translation>Jeden Gegenstand der Datei auflisten, den die Suche behält</translation>
    </message>
</context>
<context>
    <name>HistoryActions</name>
    <message>
        <source>&amp;History</source>
        <translation>Verl&amp;auf</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Open &amp;version…</source>
        <translation>&amp;Version öffnen…</translation>
    </message>
    <message>
        <source>&amp;Name the game…</source>
        <translation>Spiel &amp;benennen…</translation>
    </message>
    <message>
        <source>Name the game</source>
        <translation>Spiel benennen</translation>
    </message>
    <message>
        <source>Open the game&apos;s items file first: its game is named then.</source>
        <translation>Öffne zuerst die Gegenstandsdatei des Spiels: dann wird ihr Spiel benannt.</translation>
    </message>
    <message>
        <source>Name of the game in &quot;%1&quot; (for --game; empty: none):</source>
        <translation>Name des Spiels in „%1“ (für --game; leer: keiner):</translation>
    </message>
    <message>
        <source>Open version</source>
        <translation>Version öffnen</translation>
    </message>
    <message>
        <source>Open the game&apos;s items file first: the versions recorded of its game are listed then.</source>
        <translation>Öffne zuerst die Gegenstandsdatei des Spiels: dann werden die aufgezeichneten Versionen ihres Spiels aufgelistet.</translation>
    </message>
    <message>
        <source>No version of the game in &quot;%1&quot; has been recorded yet.</source>
        <translation>Vom Spiel in „%1“ wurde noch keine Version aufgezeichnet.</translation>
    </message>
    <message>
        <source>%1 (recorded %2)</source>
        <translation>%1 (aufgezeichnet %2)</translation>
    </message>
    <message>
        <source>Versions recorded of the game in &quot;%1&quot;:</source>
        <translation>Aufgezeichnete Versionen des Spiels in „%1“:</translation>
    </message>
    <message>
        <source>The game in &quot;%1&quot; has no such version.</source>
        <translation>Das Spiel in „%1“ hat keine solche Version.</translation>
    </message>
    <message>
        <source>Can&apos;t make a folder for the version: %1.</source>
        <translation>Kann keinen Ordner für die Version anlegen: %1.</translation>
    </message>
</context>
<context>
    <name>HistoryCommand</name>
    <message>
        <source>Record ITEMS_FILE and its recipes as the game&apos;s newest version.</source>
        <translation>ITEMS_FILE und seine Rezepte als neueste Version des Spiels aufzeichnen.</translation>
    </message>
    <message>
        <source>Record the versions kept as folders DIR..., oldest first.</source>
        <translation>Die als Ordner DIR... aufbewahrten Versionen aufzeichnen, die älteste zuerst.</translation>
    </message>
    <message>
        <source>List the game&apos;s recorded versions.</source>
        <translation>Die aufgezeichneten Versionen des Spiels auflisten.</translation>
    </message>
    <message>
        <source>Print ITEM&apos;s changes, version by version.</source>
        <translation>Die Änderungen von ITEM Version für Version ausgeben.</translation>
    </message>
    <message>
        <source>Print what changed between two recorded versions, as --diff does.</source>
        <translation>Ausgeben, was sich zwischen zwei aufgezeichneten Versionen geändert hat, wie --diff.</translation>
    </message>
    <message>
        <source>With --record: the version&apos;s label.</source>
        <translation>Mit --record: die Bezeichnung der Version.</translation>
    </message>
    <message>
        <source>The game of the history store to use, by name.</source>
        <translation>Das zu verwendende Spiel des Verlaufsspeichers, nach Namen.</translation>
    </message>
    <message>
        <source>With --changes: the older version&apos;s label.</source>
        <translation>Mit --changes: die Bezeichnung der älteren Version.</translation>
    </message>
    <message>
        <source>With --changes: the newer version&apos;s label (default: the newest).</source>
        <translation>Mit --changes: die Bezeichnung der neueren Version (Vorgabe: die neueste).</translation>
    </message>
    <message>
        <source>--%1 goes with %2 only.</source>
        <translation>--%1 geht nur mit %2.</translation>
    </message>
    <message>
        <source>--%1 goes with a history command (--record, --import, --versions, --history, --changes) only.</source>
        <translation>--%1 geht nur mit einem Verlaufsbefehl (--record, --import, --versions, --history, --changes).</translation>
    </message>
    <message>
        <source>%1 and %2 can&apos;t be used together.</source>
        <translation>%1 und %2 können nicht zusammen verwendet werden.</translation>
    </message>
    <message>
        <source>--%1 doesn&apos;t go with %2.</source>
        <translation>--%1 geht nicht mit %2.</translation>
    </message>
    <message>
        <source>--game: the name is empty.</source>
        <translation>--game: der Name ist leer.</translation>
    </message>
    <message>
        <source>--format doesn&apos;t go with %1.</source>
        <translation>--format geht nicht mit %1.</translation>
    </message>
    <message>
        <source>--format: unknown format &quot;%1&quot;; use text or json.</source>
        <translation>--format: unbekanntes Format „%1“; text oder json verwenden.</translation>
    </message>
    <message>
        <source>--label: the label is empty.</source>
        <translation>--label: die Bezeichnung ist leer.</translation>
    </message>
    <message>
        <source>--record takes one items file, %1 given.</source>
        <translation>--record nimmt eine Gegenstandsdatei, %1 angegeben.</translation>
    </message>
    <message>
        <source>--import takes one or more folders, each holding an items.dat; none given.</source>
        <translation>--import nimmt einen oder mehrere Ordner mit je einer items.dat; keiner angegeben.</translation>
    </message>
    <message>
        <source>%1 takes at most one items file, %2 given.</source>
        <translation>%1 nimmt höchstens eine Gegenstandsdatei, %2 angegeben.</translation>
    </message>
    <message>
        <source>--history: &quot;%1&quot; is not an item number.</source>
        <translation>--history: „%1“ ist keine Gegenstandsnummer.</translation>
    </message>
    <message>
        <source>--changes needs --from LABEL.</source>
        <translation>--changes braucht --from LABEL.</translation>
    </message>
    <message>
        <source>History store &quot;%1&quot;: no version has been recorded yet.</source>
        <translation>Verlaufsspeicher „%1“: noch keine Version aufgezeichnet.</translation>
    </message>
    <message>
        <source>The history store holds %1 games: name one with --game NAME, or give its items file.</source>
        <translation>Der Verlaufsspeicher enthält %1 Spiele: eines mit --game NAME benennen oder seine Gegenstandsdatei angeben.</translation>
    </message>
    <message>
        <source>can&apos;t write standard output: %1</source>
        <translation>Standardausgabe kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>--import: &quot;%1&quot; is no folder holding an items.dat.</source>
        <translation>--import: „%1“ ist kein Ordner mit einer items.dat.</translation>
    </message>
    <message>
        <source>Already recorded as &quot;%1&quot;: %2
</source>
        <translation>Bereits aufgezeichnet als „%1“: %2
</translation>
    </message>
    <message>
        <source>Recorded &quot;%1&quot;: %2
</source>
        <translation>Aufgezeichnet „%1“: %2
</translation>
    </message>
    <message>
        <source>imported %1 of %2 versions</source>
        <translation>%1 von %2 Versionen importiert</translation>
    </message>
    <message>
        <source>--history: item %1 is in no recorded version of the game.</source>
        <translation>--history: Gegenstand %1 ist in keiner aufgezeichneten Version des Spiels.</translation>
    </message>
    <message>
        <source>--game goes with a history command (--record, --import, --versions, --history, --changes) or --export html only.</source>
        <translation>--game geht nur mit einem Verlaufsbefehl (--record, --import, --versions, --history, --changes) oder mit --export html.</translation>
    </message>
</context>
<context>
    <name>ItemDatabase</name>
    <message>
        <source>Reading the items file</source>
        <translation>Gegenstandsdatei wird gelesen</translation>
    </message>
</context>
<context>
    <name>ItemExport</name>
    <message>
        <source>Can&apos;t write %1 to %2: it is written as a folder.</source>
        <translation>%1 kann nicht nach %2 geschrieben werden: es wird als Ordner geschrieben.</translation>
    </message>
    <message>
        <source>Can&apos;t write %1 item by item to &quot;%2&quot;.</source>
        <translation>%1 kann nicht Gegenstand für Gegenstand nach „%2“ geschrieben werden.</translation>
    </message>
    <message>
        <source>Can&apos;t write file &quot;%1&quot;: %2.</source>
        <translation>Datei „%1“ kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>Can&apos;t write file &quot;%1&quot;: it is a game file being read.</source>
        <translation>Datei „%1“ kann nicht geschrieben werden: sie ist eine Datei des Spiels, die gerade gelesen wird.</translation>
    </message>
    <message>
        <source>Can&apos;t make folder &quot;%1&quot;.</source>
        <translation>Ordner „%1“ kann nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>ItemNavigation</name>
    <message>
        <source>Transforms to</source>
        <translation>Verwandelt sich in</translation>
    </message>
    <message>
        <source>Ingredient</source>
        <translation>Zutat</translation>
    </message>
    <message>
        <source>Draft of</source>
        <translation>Bauplan für</translation>
    </message>
    <message>
        <source>Component</source>
        <translation>Bestandteil</translation>
    </message>
    <message>
        <source>Ingredient of</source>
        <translation>Zutat von</translation>
    </message>
    <message>
        <source>Component of</source>
        <translation>Bestandteil von</translation>
    </message>
    <message>
        <source>Draft</source>
        <translation>Bauplan</translation>
    </message>
    <message>
        <source>Transformed from</source>
        <translation>Verwandelt aus</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vorwärts</translation>
    </message>
    <message>
        <source>&amp;Linked items</source>
        <translation>V&amp;erknüpfte Gegenstände</translation>
    </message>
    <message>
        <source>&amp;Used in</source>
        <translation>Verwendet &amp;in</translation>
    </message>
    <message>
        <source>More… (%1)</source>
        <translation>Mehr… (%1)</translation>
    </message>
</context>
<context>
    <name>ItemTableModel</name>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Alternate name</source>
        <translation>Zweitname</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>&amp;System default</source>
        <translation>&amp;Systemstandard</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>Find item</source>
        <translation>Gegenstand suchen</translation>
    </message>
    <message>
        <source>Find item (Ctrl+F)</source>
        <translation>Gegenstand suchen (Strg+F)</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>&amp;Classic</source>
        <translation>&amp;Klassisch</translation>
    </message>
    <message>
        <source>&amp;Workspace</source>
        <translation>&amp;Arbeitsbereich</translation>
    </message>
    <message>
        <source>&amp;Dark theme</source>
        <translation>Dunkles &amp;Design</translation>
    </message>
    <message>
        <source>Copy &amp;rows</source>
        <translation>&amp;Zeilen kopieren</translation>
    </message>
    <message>
        <source>Used in</source>
        <translation>Verwendet in</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>&amp;Öffnen…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;About KV Item Viewer</source>
        <translation>Ü&amp;ber KV Item Viewer</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>About KV Item Viewer</source>
        <translation>Über KV Item Viewer</translation>
    </message>
    <message>
        <source>KV Item Viewer %1

A viewer for the item database of the online role-playing game Karvellan: every item in two languages, filtered and sorted, with its bonuses, requirements, properties, recipe, smithing data and picture. It only reads the game&apos;s files.</source>
        <translation>KV Item Viewer %1

Ein Betrachter für die Gegenstandsdatenbank des Online-Rollenspiels Karvellan: jeder Gegenstand in zwei Sprachen, gefiltert und sortiert, mit seinen Boni, Anforderungen, Eigenschaften, seinem Rezept, seinen Schmiededaten und seinem Bild. Er liest die Dateien des Spiels nur.</translation>
    </message>
    <message>
        <source>La&amp;yout</source>
        <translation>&amp;Layout</translation>
    </message>
    <message>
        <source>Version “%1” (read-only)</source>
        <translation>Version „%1“ (schreibgeschützt)</translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>Can&apos;t write file &quot;%1&quot;: %2.</source>
        <translation>Datei „%1“ kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>Can&apos;t write a file: the file name is empty.</source>
        <translation>Datei kann nicht geschrieben werden: der Dateiname ist leer.</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it is a game file</source>
        <translation>es ist eine Datei des Spiels</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Can&apos;t save the settings.</source>
        <translation>Die Einstellungen können nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Can&apos;t save the settings to file &quot;%1&quot;.</source>
        <translation>Die Einstellungen können nicht in der Datei „%1“ gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>RecentFilesMenu</name>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Clear list</source>
        <translation>Liste &amp;leeren</translation>
    </message>
</context>
<context>
    <name>RecordFile</name>
    <message>
        <source>Not a regular file</source>
        <translation>Keine reguläre Datei</translation>
    </message>
    <message>
        <source>Can&apos;t open file &quot;%1&quot;.</source>
        <translation>Datei „%1“ kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Can&apos;t open file &quot;%1&quot;: %2</source>
        <translation>Datei „%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>Can&apos;t read file &quot;%1&quot;: %2</source>
        <translation>Datei „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>no recipes file beside &quot;%1&quot;: recipes are not shown</source>
        <translation>keine Rezeptdatei neben „%1“: Rezepte werden nicht gezeigt</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; ends with %2 bytes that make no whole record; they were left out.</source>
        <translation>Datei „%1“ endet mit %2 Bytes, die keinen ganzen Datensatz bilden; sie wurden ausgelassen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a whole number of item records (%2 bytes left over).</source>
        <translation>„%1“ ist keine ganze Zahl von Gegenstandsdatensätzen (%2 Bytes übrig).</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Can&apos;t process file &quot;%1&quot;!</source>
        <translation>Datei „%1“ kann nicht verarbeitet werden!</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unexpected error.</source>
        <translation>Unerwarteter Fehler.</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Copy &amp;text</source>
        <translation>&amp;Text kopieren</translation>
    </message>
    <message>
        <source>Select &amp;all</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>Unsorted</source>
        <translation>Unsortiert</translation>
    </message>
    <message>
        <source>Sort by name</source>
        <translation>Nach Name sortieren</translation>
    </message>
    <message>
        <source>Sort by bonus</source>
        <translation>Nach Bonus sortieren</translation>
    </message>
    <message>
        <source>Sort by requirement</source>
        <translation>Nach Anforderung sortieren</translation>
    </message>
    <message>
        <source>Sort by property</source>
        <translation>Nach Eigenschaft sortieren</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Endurance</source>
        <translation>Ausdauer</translation>
    </message>
    <message>
        <source>Wisdom</source>
        <translation>Weisheit</translation>
    </message>
    <message>
        <source>Luck</source>
        <translation>Glück</translation>
    </message>
    <message>
        <source>Magic power</source>
        <translation>Magiekraft</translation>
    </message>
    <message>
        <source>Agility</source>
        <translation>Geschicklichkeit</translation>
    </message>
    <message>
        <source>Intellect</source>
        <translation>Intelligenz</translation>
    </message>
    <message>
        <source>Sword</source>
        <translation>Schwert</translation>
    </message>
    <message>
        <source>Spear</source>
        <translation>Speer</translation>
    </message>
    <message>
        <source>Axe</source>
        <translation>Axt</translation>
    </message>
    <message>
        <source>Bow</source>
        <translation>Bogen</translation>
    </message>
    <message>
        <source>Dagger</source>
        <translation>Dolch</translation>
    </message>
    <message>
        <source>Shield</source>
        <translation>Schild</translation>
    </message>
    <message>
        <source>Smithing</source>
        <translation>Schmieden</translation>
    </message>
    <message>
        <source>Picklocking</source>
        <translation>Schlossknacken</translation>
    </message>
    <message>
        <source>Healing</source>
        <translation>Heilen</translation>
    </message>
    <message>
        <source>Mining</source>
        <translation>Bergbau</translation>
    </message>
    <message>
        <source>Magic resist</source>
        <translation>Magieresistenz</translation>
    </message>
    <message>
        <source>Magic</source>
        <translation>Magie</translation>
    </message>
    <message>
        <source>Rune magic</source>
        <translation>Runenmagie</translation>
    </message>
    <message>
        <source>Fishing</source>
        <translation>Angeln</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Speciality</source>
        <translation>Spezialisierung</translation>
    </message>
    <message>
        <source>Attack</source>
        <translation>Angriff</translation>
    </message>
    <message>
        <source>Defense</source>
        <translation>Verteidigung</translation>
    </message>
    <message>
        <source>Attack length</source>
        <translation>Angriffsreichweite</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Gewicht</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Preis</translation>
    </message>
    <message>
        <source>Price in credits</source>
        <translation>Preis in Credits</translation>
    </message>
    <message>
        <source>Picture ID</source>
        <translation>Bildnummer</translation>
    </message>
    <message>
        <source>Blacksmithing experience</source>
        <translation>Schmiedeerfahrung</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Gegenstände</translation>
    </message>
    <message>
        <source>Items (alternate language)</source>
        <translation>Gegenstände (Zweitsprache)</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Sortierung</translation>
    </message>
    <message>
        <source>Sort by bonus type</source>
        <translation>Nach Art des Bonus sortieren</translation>
    </message>
    <message>
        <source>Sort by requirement type</source>
        <translation>Nach Art der Anforderung sortieren</translation>
    </message>
    <message>
        <source>ASC</source>
        <translation>AUF</translation>
    </message>
    <message>
        <source>Ascending order</source>
        <translation>Aufsteigende Reihenfolge</translation>
    </message>
    <message>
        <source>Open item file</source>
        <translation>Gegenstandsdatei öffnen</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Show unnamed items</source>
        <translation>Namenlose zeigen</translation>
    </message>
    <message>
        <source>Alternate language</source>
        <translation>Zweitsprache</translation>
    </message>
    <message>
        <source> Requirements </source>
        <translation> Anforderungen </translation>
    </message>
    <message>
        <source> Stat &amp;&amp; skill bonuses </source>
        <translation> Werte- &amp;&amp; Fertigkeitsboni </translation>
    </message>
    <message>
        <source> Properties </source>
        <translation> Eigenschaften </translation>
    </message>
    <message>
        <source> Description </source>
        <translation> Beschreibung </translation>
    </message>
    <message>
        <source> Blacksmithing </source>
        <translation> Schmiedekunst </translation>
    </message>
    <message>
        <source> Picture </source>
        <translation> Bild </translation>
    </message>
    <message>
        <source>Item picture</source>
        <translation>Bild des Gegenstands</translation>
    </message>
    <message>
        <source>Written by the KV Item Viewer developers</source>
        <translation>Von den Entwicklern des KV Item Viewer</translation>
    </message>
    <message>
        <source>Comments are welcome through the project&apos;s issue tracker</source>
        <translation>Anmerkungen sind über den Issue-Tracker des Projekts willkommen</translation>
    </message>
    <message>
        <source>Developed in 2026</source>
        <translation>Entwickelt 2026</translation>
    </message>
    <message>
        <source>

A viewer for the item database of the online role-playing game Karvellan: every item in two languages, filtered and sorted, with its bonuses, requirements, properties, recipe, smithing data and picture. It only reads the game&apos;s files.

Thanks to the players and wiki editors who explained the game&apos;s item data.

Comments and suggestions are welcome through the project&apos;s issue tracker.</source>
        <translation>

Ein Betrachter für die Gegenstandsdatenbank des Online-Rollenspiels Karvellan: jeder Gegenstand in zwei Sprachen, gefiltert und sortiert, mit seinen Boni, Anforderungen, Eigenschaften, seinem Rezept, seinen Schmiededaten und seinem Bild. Er liest die Dateien des Spiels nur.

Dank an die Spieler und Wiki-Autoren, die die Gegenstandsdaten des Spiels erklärt haben.

Anmerkungen und Vorschläge sind über den Issue-Tracker des Projekts willkommen.</translation>
    </message>
</context>
<context>
    <name>TListBuildProgress</name>
    <message>
        <source>Reading the items file: %1 of %2 records</source>
        <translation>Gegenstandsdatei wird gelesen: %1 von %2 Datensätzen</translation>
    </message>
</context>
<context>
    <name>TreeCommand</name>
    <message>
        <source>--tree: &quot;%1&quot; is not an item number.</source>
        <translation>--tree: „%1“ ist keine Gegenstandsnummer.</translation>
    </message>
    <message>
        <source>--quantity: &quot;%1&quot; is not a quantity from 1 to %2.</source>
        <translation>--quantity: „%1“ ist keine Anzahl von 1 bis %2.</translation>
    </message>
</context>
<context>
    <name>UsedInPanel</name>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
</context>
<context>
    <name>VersionHistoryPanel</name>
    <message>
        <source>added</source>
        <translation>hinzugefügt</translation>
    </message>
    <message>
        <source>removed</source>
        <translation>entfernt</translation>
    </message>
    <message>
        <source>changed</source>
        <translation>geändert</translation>
    </message>
    <message>
        <source>Versions</source>
        <translation>Versionen</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Änderung</translation>
    </message>
    <message>
        <source>Card of the chosen version</source>
        <translation>Karte der gewählten Version</translation>
    </message>
    <message>
        <source>Choose a version to see the card as it was then.</source>
        <translation>Eine Version wählen, um die Karte so zu sehen, wie sie damals war.</translation>
    </message>
    <message>
        <source>No item is shown.</source>
        <translation>Kein Gegenstand wird gezeigt.</translation>
    </message>
    <message>
        <source>No version of the game has been recorded yet.</source>
        <translation>Noch keine Version des Spiels aufgezeichnet.</translation>
    </message>
    <message>
        <source>Item %1 is in no recorded version of the game.</source>
        <translation>Gegenstand %1 ist in keiner aufgezeichneten Version des Spiels.</translation>
    </message>
    <message numerus="yes">
        <source>%1. %2: %Ln version(s) with changes, newest first.</source>
        <translation>
            <numerusform>%1. %2: %Ln Version mit Änderungen, neueste zuerst.</numerusform>
            <numerusform>%1. %2: %Ln Versionen mit Änderungen, neueste zuerst.</numerusform>
        </translation>
    </message>
    <message>
        <source>Recorded %1</source>
        <translation>Aufgezeichnet %1</translation>
    </message>
    <message>
        <source>Item %1 is no record of version &quot;%2&quot;.</source>
        <translation>Gegenstand %1 ist kein Datensatz der Version „%2“.</translation>
    </message>
    <message>
        <source>As it was in &quot;%1&quot;:

</source>
        <translation>So wie in „%1“:

</translation>
    </message>
</context>
<context>
    <name>VersionRecorder</name>
    <message>
        <source>&amp;History</source>
        <translation>Verl&amp;auf</translation>
    </message>
    <message>
        <source>&amp;Record versions</source>
        <translation>Versionen &amp;aufzeichnen</translation>
    </message>
    <message>
        <source>No version recorded: %1</source>
        <translation>Keine Version aufgezeichnet: %1</translation>
    </message>
</context>
<context>
    <name>WorkspaceCard</name>
    <message>
        <source>Stat and skill bonuses</source>
        <translation>Werte- und Fertigkeitsboni</translation>
    </message>
    <message>
        <source>Requirements</source>
        <translation>Anforderungen</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Blacksmithing</source>
        <translation>Schmiedekunst</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Copy &amp;text</source>
        <translation>&amp;Text kopieren</translation>
    </message>
    <message>
        <source>Select &amp;all</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
</context>
<context>
    <name>WorkspaceWindow</name>
    <message>
        <source>Columns…</source>
        <translation>Spalten…</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Spalten</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Filter the columns</source>
        <translation>Spalten filtern</translation>
    </message>
    <message>
        <source>%1, version “%2” (read-only) — KV Item Viewer</source>
        <translation>%1, Version „%2“ (schreibgeschützt) — KV Item Viewer</translation>
    </message>
</context>
<context>
    <name>kv::CardClipboard</name>
    <message>
        <source>Stat &amp; skill bonuses</source>
        <translation>Werte- und Fertigkeitsboni</translation>
    </message>
    <message>
        <source>Requirements</source>
        <translation>Anforderungen</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Blacksmithing</source>
        <translation>Schmiedekunst</translation>
    </message>
</context>
<context>
    <name>kv::CardWords</name>
    <message>
        <source>Strength:</source>
        <translation>Stärke:</translation>
    </message>
    <message>
        <source>Endurance:</source>
        <translation>Ausdauer:</translation>
    </message>
    <message>
        <source>Wisdom:</source>
        <translation>Weisheit:</translation>
    </message>
    <message>
        <source>Luck:</source>
        <translation>Glück:</translation>
    </message>
    <message>
        <source>Magic power:</source>
        <translation>Magiekraft:</translation>
    </message>
    <message>
        <source>Agility:</source>
        <translation>Geschicklichkeit:</translation>
    </message>
    <message>
        <source>Intellect:</source>
        <translation>Intelligenz:</translation>
    </message>
    <message>
        <source>Sword:</source>
        <translation>Schwert:</translation>
    </message>
    <message>
        <source>Spear:</source>
        <translation>Speer:</translation>
    </message>
    <message>
        <source>Axe:</source>
        <translation>Axt:</translation>
    </message>
    <message>
        <source>Bow:</source>
        <translation>Bogen:</translation>
    </message>
    <message>
        <source>Dagger:</source>
        <translation>Dolch:</translation>
    </message>
    <message>
        <source>Shield:</source>
        <translation>Schild:</translation>
    </message>
    <message>
        <source>Smithing:</source>
        <translation>Schmieden:</translation>
    </message>
    <message>
        <source>Picklocking:</source>
        <translation>Schlossknacken:</translation>
    </message>
    <message>
        <source>Healing:</source>
        <translation>Heilen:</translation>
    </message>
    <message>
        <source>Mining:</source>
        <translation>Bergbau:</translation>
    </message>
    <message>
        <source>Magic resist:</source>
        <translation>Magieresistenz:</translation>
    </message>
    <message>
        <source>Magic:</source>
        <translation>Magie:</translation>
    </message>
    <message>
        <source>Rune magic:</source>
        <translation>Runenmagie:</translation>
    </message>
    <message>
        <source>Fishing:</source>
        <translation>Angeln:</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Stufe:</translation>
    </message>
    <message>
        <source>Speciality:</source>
        <translation>Spezialisierung:</translation>
    </message>
    <message>
        <source>Attack:</source>
        <translation>Angriff:</translation>
    </message>
    <message>
        <source>Defense:</source>
        <translation>Verteidigung:</translation>
    </message>
    <message>
        <source>Attack length:</source>
        <translation>Angriffsreichweite:</translation>
    </message>
    <message>
        <source>Weapon type:</source>
        <translation>Waffenart:</translation>
    </message>
    <message>
        <source>Ammo type:</source>
        <translation>Munitionsart:</translation>
    </message>
    <message>
        <source>Special effect:</source>
        <translation>Spezialeffekt:</translation>
    </message>
    <message>
        <source>Rune stone:</source>
        <translation>Runenstein:</translation>
    </message>
    <message>
        <source>Weight:</source>
        <translation>Gewicht:</translation>
    </message>
    <message>
        <source>Price:</source>
        <translation>Preis:</translation>
    </message>
    <message>
        <source>Item type:</source>
        <translation>Gegenstandsart:</translation>
    </message>
    <message>
        <source>Tool type:</source>
        <translation>Werkzeugart:</translation>
    </message>
    <message>
        <source>Price in credits:</source>
        <translation>Preis in Credits:</translation>
    </message>
    <message>
        <source>Picture ID:</source>
        <translation>Bildnummer:</translation>
    </message>
    <message>
        <source>Ingredients:</source>
        <translation>Zutaten:</translation>
    </message>
    <message>
        <source>Requirements:</source>
        <translation>Anforderungen:</translation>
    </message>
    <message>
        <source>Experience:</source>
        <translation>Erfahrung:</translation>
    </message>
    <message>
        <source>sword</source>
        <translation>Schwert</translation>
    </message>
    <message>
        <source>spear</source>
        <translation>Speer</translation>
    </message>
    <message>
        <source>axe</source>
        <translation>Axt</translation>
    </message>
    <message>
        <source>bow</source>
        <translation>Bogen</translation>
    </message>
    <message>
        <source>dagger</source>
        <translation>Dolch</translation>
    </message>
    <message>
        <source>shield</source>
        <translation>Schild</translation>
    </message>
    <message>
        <source>other</source>
        <translation>andere</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>arrows</source>
        <translation>Pfeile</translation>
    </message>
    <message>
        <source>bolts</source>
        <translation>Bolzen</translation>
    </message>
    <message>
        <source>smith</source>
        <translation>Schmied</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>legs</source>
        <translation>Beine</translation>
    </message>
    <message>
        <source>boots</source>
        <translation>Stiefel</translation>
    </message>
    <message>
        <source>weapon</source>
        <translation>Waffe</translation>
    </message>
    <message>
        <source>ring/bracelet</source>
        <translation>Ring/Armband</translation>
    </message>
    <message>
        <source>gloves</source>
        <translation>Handschuhe</translation>
    </message>
    <message>
        <source>armor</source>
        <translation>Rüstung</translation>
    </message>
    <message>
        <source>helm</source>
        <translation>Helm</translation>
    </message>
    <message>
        <source>amulet</source>
        <translation>Amulett</translation>
    </message>
    <message>
        <source>pickaxe</source>
        <translation>Spitzhacke</translation>
    </message>
    <message>
        <source>hammer</source>
        <translation>Hammer</translation>
    </message>
    <message>
        <source>fishing net</source>
        <translation>Fischernetz</translation>
    </message>
    <message>
        <source>fire stone</source>
        <translation>Feuerstein</translation>
    </message>
    <message>
        <source>woodaxe</source>
        <translation>Holzfälleraxt</translation>
    </message>
    <message>
        <source>crystal pickaxe</source>
        <translation>Kristallspitzhacke</translation>
    </message>
    <message>
        <source>Twohanded</source>
        <translation>Zweihändig</translation>
    </message>
    <message>
        <source>Training weapon</source>
        <translation>Übungswaffe</translation>
    </message>
    <message>
        <source>1/3 less mana cost</source>
        <translation>1/3 weniger Manakosten</translation>
    </message>
    <message>
        <source>Burning weapon</source>
        <translation>Brennende Waffe</translation>
    </message>
    <message>
        <source>Invisibility</source>
        <translation>Unsichtbarkeit</translation>
    </message>
    <message>
        <source>Blessed amulet behaviour</source>
        <translation>Wirkt wie ein gesegnetes Amulett</translation>
    </message>
    <message>
        <source>Tattoo</source>
        <translation>Tätowierung</translation>
    </message>
    <message>
        <source>Use without a target</source>
        <translation>Benutzung ohne Ziel</translation>
    </message>
    <message>
        <source>Use with a target</source>
        <translation>Benutzung mit Ziel</translation>
    </message>
    <message>
        <source>Nondropable item</source>
        <translation>Kann nicht abgelegt werden</translation>
    </message>
    <message>
        <source>Unique item</source>
        <translation>Einzigartiger Gegenstand</translation>
    </message>
    <message>
        <source> Transforms to &quot;%1&quot; after use</source>
        <translation> Wird nach Gebrauch zu „%1“</translation>
    </message>
    <message>
        <source> Draft of &quot;%1&quot;</source>
        <translation> Bauplan für „%1“</translation>
    </message>
    <message>
        <source>Unknown %1:</source>
        <translation>Unbekannt %1:</translation>
    </message>
    <message>
        <source>+%1 HP when use</source>
        <translation>+%1 LP bei Benutzung</translation>
    </message>
    <message>
        <source>+%1 MP when use</source>
        <translation>+%1 MP bei Benutzung</translation>
    </message>
</context>
<context>
    <name>kv::Catalogue</name>
    <message numerus="yes">
        <source>%n item(s)</source>
        <translation>
            <numerusform>%n Gegenstand</numerusform>
            <numerusform>%n Gegenstände</numerusform>
        </translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(ohne Namen)</translation>
    </message>
    <message>
        <source>Karvellan items</source>
        <translation>Gegenstände von Karvellan</translation>
    </message>
    <message>
        <source>Catalogue</source>
        <translation>Katalog</translation>
    </message>
    <message>
        <source>All items</source>
        <translation>Alle Gegenstände</translation>
    </message>
    <message>
        <source>Previous: %1</source>
        <translation>Vorheriger: %1</translation>
    </message>
    <message>
        <source>Next: %1</source>
        <translation>Nächster: %1</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Alternate name:</source>
        <translation>Zweitname:</translation>
    </message>
    <message>
        <source>Stat &amp; skill bonuses</source>
        <translation>Werte- und Fertigkeitsboni</translation>
    </message>
    <message>
        <source>Requirements</source>
        <translation>Anforderungen</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Blacksmithing</source>
        <translation>Schmiedekunst</translation>
    </message>
    <message>
        <source>Used in</source>
        <translation>Verwendet in</translation>
    </message>
    <message>
        <source>Nothing uses this item.</source>
        <translation>Nichts verwendet diesen Gegenstand.</translation>
    </message>
    <message>
        <source>Ingredient of</source>
        <translation>Zutat von</translation>
    </message>
    <message>
        <source>Component of</source>
        <translation>Bestandteil von</translation>
    </message>
    <message>
        <source>Draft</source>
        <translation>Bauplan</translation>
    </message>
    <message>
        <source>Transformed from</source>
        <translation>Verwandelt aus</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Alternate name</source>
        <translation>Zweitname</translation>
    </message>
    <message>
        <source>Item type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Preis</translation>
    </message>
    <message>
        <source>Required level</source>
        <translation>Min. Stufe</translation>
    </message>
    <message>
        <source>No item has a page.</source>
        <translation>Kein Gegenstand hat eine Seite.</translation>
    </message>
    <message>
        <source>The list is drawn by a script. Without scripts, %1 and follow the links to the next.</source>
        <translation>Die Liste wird von einem Skript gezeichnet. Ohne Skripte %1 und den Verweisen zum jeweils nächsten folgen.</translation>
    </message>
    <message>
        <source>start at the first item</source>
        <translation>beim ersten Gegenstand beginnen</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Stufe</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n item(s)</source>
        <translation>
            <numerusform>%1 von %n Gegenstand</numerusform>
            <numerusform>%1 von %n Gegenständen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kv::ComparisonWords</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Name in the alternate language</source>
        <translation>Name in der Zweitsprache</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Description in the alternate language</source>
        <translation>Beschreibung in der Zweitsprache</translation>
    </message>
    <message>
        <source>Properties: Use without a target</source>
        <translation>Eigenschaften: Benutzung ohne Ziel</translation>
    </message>
    <message>
        <source>Properties: Transforms to … after use</source>
        <translation>Eigenschaften: Wird nach Gebrauch zu …</translation>
    </message>
    <message>
        <source>Properties: Ammo type</source>
        <translation>Eigenschaften: Munitionsart</translation>
    </message>
    <message>
        <source>Properties: Picture ID</source>
        <translation>Eigenschaften: Bildnummer</translation>
    </message>
    <message>
        <source>Properties: Price</source>
        <translation>Eigenschaften: Preis</translation>
    </message>
    <message>
        <source>Properties: Attack length</source>
        <translation>Eigenschaften: Angriffsreichweite</translation>
    </message>
    <message>
        <source>Properties: Item type</source>
        <translation>Eigenschaften: Gegenstandsart</translation>
    </message>
    <message>
        <source>Properties: Weight</source>
        <translation>Eigenschaften: Gewicht</translation>
    </message>
    <message>
        <source>Properties: Weapon type</source>
        <translation>Eigenschaften: Waffenart</translation>
    </message>
    <message>
        <source>Properties: Training weapon</source>
        <translation>Eigenschaften: Übungswaffe</translation>
    </message>
    <message>
        <source>Properties: Tool type</source>
        <translation>Eigenschaften: Werkzeugart</translation>
    </message>
    <message>
        <source>Properties: Use with a target</source>
        <translation>Eigenschaften: Benutzung mit Ziel</translation>
    </message>
    <message>
        <source>Properties: Nondropable item</source>
        <translation>Eigenschaften: Kann nicht abgelegt werden</translation>
    </message>
    <message>
        <source>Properties: 1/3 less mana cost</source>
        <translation>Eigenschaften: 1/3 weniger Manakosten</translation>
    </message>
    <message>
        <source>Properties: HP when use</source>
        <translation>Eigenschaften: LP bei Benutzung</translation>
    </message>
    <message>
        <source>Properties: MP when use</source>
        <translation>Eigenschaften: MP bei Benutzung</translation>
    </message>
    <message>
        <source>Properties: Attack</source>
        <translation>Eigenschaften: Angriff</translation>
    </message>
    <message>
        <source>Properties: Defense</source>
        <translation>Eigenschaften: Verteidigung</translation>
    </message>
    <message>
        <source>Properties: Twohanded</source>
        <translation>Eigenschaften: Zweihändig</translation>
    </message>
    <message>
        <source>Properties: Rune stone</source>
        <translation>Eigenschaften: Runenstein</translation>
    </message>
    <message>
        <source>Requirements: Strength</source>
        <translation>Anforderungen: Stärke</translation>
    </message>
    <message>
        <source>Requirements: Endurance</source>
        <translation>Anforderungen: Ausdauer</translation>
    </message>
    <message>
        <source>Requirements: Wisdom</source>
        <translation>Anforderungen: Weisheit</translation>
    </message>
    <message>
        <source>Requirements: Luck</source>
        <translation>Anforderungen: Glück</translation>
    </message>
    <message>
        <source>Requirements: Magic power</source>
        <translation>Anforderungen: Magiekraft</translation>
    </message>
    <message>
        <source>Requirements: Agility</source>
        <translation>Anforderungen: Geschicklichkeit</translation>
    </message>
    <message>
        <source>Requirements: Intellect</source>
        <translation>Anforderungen: Intelligenz</translation>
    </message>
    <message>
        <source>Bonuses: Strength</source>
        <translation>Boni: Stärke</translation>
    </message>
    <message>
        <source>Bonuses: Endurance</source>
        <translation>Boni: Ausdauer</translation>
    </message>
    <message>
        <source>Bonuses: Wisdom</source>
        <translation>Boni: Weisheit</translation>
    </message>
    <message>
        <source>Bonuses: Luck</source>
        <translation>Boni: Glück</translation>
    </message>
    <message>
        <source>Bonuses: Magic power</source>
        <translation>Boni: Magiekraft</translation>
    </message>
    <message>
        <source>Bonuses: Agility</source>
        <translation>Boni: Geschicklichkeit</translation>
    </message>
    <message>
        <source>Bonuses: Intellect</source>
        <translation>Boni: Intelligenz</translation>
    </message>
    <message>
        <source>Bonuses: Sword</source>
        <translation>Boni: Schwert</translation>
    </message>
    <message>
        <source>Bonuses: Spear</source>
        <translation>Boni: Speer</translation>
    </message>
    <message>
        <source>Bonuses: Axe</source>
        <translation>Boni: Axt</translation>
    </message>
    <message>
        <source>Bonuses: Bow</source>
        <translation>Boni: Bogen</translation>
    </message>
    <message>
        <source>Bonuses: Dagger</source>
        <translation>Boni: Dolch</translation>
    </message>
    <message>
        <source>Bonuses: Shield</source>
        <translation>Boni: Schild</translation>
    </message>
    <message>
        <source>Bonuses: Smithing</source>
        <translation>Boni: Schmieden</translation>
    </message>
    <message>
        <source>Bonuses: Picklocking</source>
        <translation>Boni: Schlossknacken</translation>
    </message>
    <message>
        <source>Bonuses: Healing</source>
        <translation>Boni: Heilen</translation>
    </message>
    <message>
        <source>Bonuses: Mining</source>
        <translation>Boni: Bergbau</translation>
    </message>
    <message>
        <source>Bonuses: Magic resist</source>
        <translation>Boni: Magieresistenz</translation>
    </message>
    <message>
        <source>Bonuses: Magic</source>
        <translation>Boni: Magie</translation>
    </message>
    <message>
        <source>Bonuses: Rune magic</source>
        <translation>Boni: Runenmagie</translation>
    </message>
    <message>
        <source>Bonuses: Fishing</source>
        <translation>Boni: Angeln</translation>
    </message>
    <message>
        <source>Properties: Unknown 01</source>
        <translation>Eigenschaften: Unbekannt 01</translation>
    </message>
    <message>
        <source>Properties: Unknown 02</source>
        <translation>Eigenschaften: Unbekannt 02</translation>
    </message>
    <message>
        <source>Properties: Unknown 03</source>
        <translation>Eigenschaften: Unbekannt 03</translation>
    </message>
    <message>
        <source>Properties: Unknown 04</source>
        <translation>Eigenschaften: Unbekannt 04</translation>
    </message>
    <message>
        <source>Blacksmithing: Draft of</source>
        <translation>Schmiedekunst: Bauplan für</translation>
    </message>
    <message>
        <source>Blacksmithing: the mark before Experience (&quot;!&quot; when not 1)</source>
        <translation>Schmiedekunst: die Markierung vor Erfahrung („!“, wenn nicht 1)</translation>
    </message>
    <message>
        <source>Blacksmithing: Experience</source>
        <translation>Schmiedekunst: Erfahrung</translation>
    </message>
    <message>
        <source>Blacksmithing: component, slot 1</source>
        <translation>Schmiedekunst: Bestandteil, Platz 1</translation>
    </message>
    <message>
        <source>Blacksmithing: component, slot 2</source>
        <translation>Schmiedekunst: Bestandteil, Platz 2</translation>
    </message>
    <message>
        <source>Blacksmithing: component, slot 3</source>
        <translation>Schmiedekunst: Bestandteil, Platz 3</translation>
    </message>
    <message>
        <source>Blacksmithing: component, slot 4</source>
        <translation>Schmiedekunst: Bestandteil, Platz 4</translation>
    </message>
    <message>
        <source>Blacksmithing: components needed, slot 1</source>
        <translation>Schmiedekunst: benötigte Bestandteile, Platz 1</translation>
    </message>
    <message>
        <source>Blacksmithing: components needed, slot 2</source>
        <translation>Schmiedekunst: benötigte Bestandteile, Platz 2</translation>
    </message>
    <message>
        <source>Blacksmithing: components needed, slot 3</source>
        <translation>Schmiedekunst: benötigte Bestandteile, Platz 3</translation>
    </message>
    <message>
        <source>Blacksmithing: components needed, slot 4</source>
        <translation>Schmiedekunst: benötigte Bestandteile, Platz 4</translation>
    </message>
    <message>
        <source>Properties: Unknown 05</source>
        <translation>Eigenschaften: Unbekannt 05</translation>
    </message>
    <message>
        <source>Properties: Special effect</source>
        <translation>Eigenschaften: Spezialeffekt</translation>
    </message>
    <message>
        <source>Requirements: Level</source>
        <translation>Anforderungen: Stufe</translation>
    </message>
    <message>
        <source>Requirements: Speciality</source>
        <translation>Anforderungen: Spezialisierung</translation>
    </message>
    <message>
        <source>Properties: Unique item</source>
        <translation>Eigenschaften: Einzigartiger Gegenstand</translation>
    </message>
    <message>
        <source>Properties: Price in credits</source>
        <translation>Eigenschaften: Preis in Credits</translation>
    </message>
    <message>
        <source>Properties: Unknown 06</source>
        <translation>Eigenschaften: Unbekannt 06</translation>
    </message>
    <message>
        <source>Properties: Unknown 07</source>
        <translation>Eigenschaften: Unbekannt 07</translation>
    </message>
    <message>
        <source>Properties: Unknown 08</source>
        <translation>Eigenschaften: Unbekannt 08</translation>
    </message>
    <message>
        <source>Properties: Unknown 09</source>
        <translation>Eigenschaften: Unbekannt 09</translation>
    </message>
    <message>
        <source>Used in: Ingredient of (recipes)</source>
        <translation>Verwendet in: Zutat von (Rezepte)</translation>
    </message>
    <message>
        <source>Used in: Component of</source>
        <translation>Verwendet in: Bestandteil von</translation>
    </message>
    <message>
        <source>Used in: Draft (the items that are drafts of it)</source>
        <translation>Verwendet in: Bauplan (die Gegenstände, die Baupläne dafür sind)</translation>
    </message>
    <message>
        <source>Used in: Transformed from</source>
        <translation>Verwendet in: Verwandelt aus</translation>
    </message>
    <message>
        <source>Properties: the recipe&apos;s ingredients</source>
        <translation>Eigenschaften: die Zutaten des Rezepts</translation>
    </message>
</context>
<context>
    <name>kv::CraftingWords</name>
    <message>
        <source>#%1 (not in the file)</source>
        <translation>#%1 (nicht in der Datei)</translation>
    </message>
    <message>
        <source> (cycle)</source>
        <translation> (Kreis)</translation>
    </message>
    <message>
        <source> (deeper)</source>
        <translation> (tiefer)</translation>
    </message>
    <message>
        <source> (plan)</source>
        <translation> (Plan)</translation>
    </message>
    <message>
        <source>Draft %1</source>
        <translation>Bauplan %1</translation>
    </message>
    <message>
        <source>cycle</source>
        <translation>Kreis</translation>
    </message>
    <message>
        <source>deeper</source>
        <translation>tiefer</translation>
    </message>
    <message>
        <source>count unknown</source>
        <translation>Anzahl unbekannt</translation>
    </message>
    <message>
        <source>Components</source>
        <translation>Bestandteile</translation>
    </message>
    <message>
        <source>Draft</source>
        <translation>Bauplan</translation>
    </message>
    <message>
        <source>Recipe</source>
        <translation>Rezept</translation>
    </message>
    <message>
        <source>more than %1</source>
        <translation>mehr als %1</translation>
    </message>
    <message>
        <source>quantity not recorded</source>
        <translation>Menge nicht angegeben</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source> (the file says %1)</source>
        <translation> (laut Datei %1)</translation>
    </message>
    <message>
        <source>(the tree is cut at %1 items; &quot;deeper&quot; marks where)</source>
        <translation>(der Baum ist bei %1 Gegenständen abgeschnitten; „tiefer“ markiert die Stellen)</translation>
    </message>
    <message>
        <source>Totals for %1</source>
        <translation>Summen für %1</translation>
    </message>
    <message>
        <source>Plans</source>
        <translation>Pläne</translation>
    </message>
</context>
<context>
    <name>kv::ItemQuery</name>
    <message>
        <source>Unknown field &quot;%1&quot;</source>
        <translation>Unbekanntes Feld „%1“</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a term</source>
        <translation>„%1“ ist keine Bedingung</translation>
    </message>
    <message>
        <source>No history store to answer &quot;%1&quot;</source>
        <translation>Kein Verlaufsspeicher, der „%1“ beantworten könnte</translation>
    </message>
    <message>
        <source>%1 (term %2)</source>
        <translation>%1 (Bedingung %2)</translation>
    </message>
</context>
</TS>
