<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>ActionRegistry</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Plik</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edycja</translation>
    </message>
    <message>
        <source>&amp;Go</source>
        <translation>P&amp;rzejdź</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Widok</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Pomo&amp;c</translation>
    </message>
</context>
<context>
    <name>Catalogue</name>
    <message>
        <source>Can&apos;t create folder &quot;%1&quot;.</source>
        <translation>Nie można utworzyć folderu „%1”.</translation>
    </message>
    <message>
        <source>Can&apos;t read file &quot;%1&quot;.</source>
        <translation>Nie można odczytać pliku „%1”.</translation>
    </message>
    <message>
        <source>Can&apos;t convert picture %1 to PNG.</source>
        <translation>Nie można przekształcić obrazka %1 do PNG.</translation>
    </message>
    <message>
        <source>Can&apos;t write file &quot;%1&quot;: %2.</source>
        <translation>Nie można zapisać pliku „%1”: %2.</translation>
    </message>
    <message>
        <source>Can&apos;t write the catalogue: out of memory.</source>
        <translation>Nie można zapisać katalogu: brak pamięci.</translation>
    </message>
    <message>
        <source>Can&apos;t write the catalogue: %1.</source>
        <translation>Nie można zapisać katalogu: %1.</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historia</translation>
    </message>
    <message>
        <source>added</source>
        <translation>dodany</translation>
    </message>
    <message>
        <source>removed</source>
        <translation>usunięty</translation>
    </message>
</context>
<context>
    <name>CatalogueExportAction</name>
    <message>
        <source>Export &amp;catalogue…</source>
        <translation>Eksportuj &amp;katalog…</translation>
    </message>
    <message>
        <source>Export catalogue</source>
        <translation>Eksportuj katalog</translation>
    </message>
    <message>
        <source>Writing the catalogue: %1 of %2 files</source>
        <translation>Zapisywanie katalogu: %1 z %2 plików</translation>
    </message>
    <message numerus="yes">
        <source>Wrote the catalogue of %n item(s) to &quot;%1&quot;.</source>
        <translation>
            <numerusform>Zapisano katalog %n przedmiotu w „%1”.</numerusform>
            <numerusform>Zapisano katalog %n przedmiotów w „%1”.</numerusform>
            <numerusform>Zapisano katalog %n przedmiotów w „%1”.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CatalogueFolder</name>
    <message>
        <source>Can&apos;t write the catalogue to &quot;%1&quot;: %2.</source>
        <translation>Nie można zapisać katalogu do „%1”: %2.</translation>
    </message>
    <message>
        <source>Can&apos;t write the catalogue: the folder name is empty.</source>
        <translation>Nie można zapisać katalogu: nazwa folderu jest pusta.</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>to nie jest folder</translation>
    </message>
    <message>
        <source>it holds the game&apos;s file &quot;%1&quot;</source>
        <translation>zawiera plik gry „%1”</translation>
    </message>
    <message>
        <source>the folder is not writable</source>
        <translation>folder nie pozwala na zapis</translation>
    </message>
    <message>
        <source>the folder is not empty and holds no catalogue written by this viewer</source>
        <translation>folder nie jest pusty i nie zawiera katalogu zapisanego przez tę przeglądarkę</translation>
    </message>
    <message>
        <source>Can&apos;t create folder &quot;%1&quot;.</source>
        <translation>Nie można utworzyć folderu „%1”.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is in the catalogue&apos;s place and was not written by it</source>
        <translation>„%1” stoi na miejscu katalogu i nie został przez niego zapisany</translation>
    </message>
    <message>
        <source>Can&apos;t write file &quot;%1&quot;: %2.</source>
        <translation>Nie można zapisać pliku „%1”: %2.</translation>
    </message>
    <message>
        <source>Can&apos;t remove file &quot;%1&quot;.</source>
        <translation>Nie można usunąć pliku „%1”.</translation>
    </message>
</context>
<context>
    <name>CatalogueLanguagesDialog</name>
    <message>
        <source>Languages of the game</source>
        <translation>Języki gry</translation>
    </message>
    <message>
        <source>The catalogue can tell browsers and screen readers which language the game&apos;s texts are in. Give the languages as language tags, such as de or pt-BR. They are asked once for this game.</source>
        <translation>Katalog może podać przeglądarkom i czytnikom ekranu, w jakim języku są teksty gry. Podaj języki jako znaczniki języka, na przykład de albo pt-BR. Pytanie pada raz dla tej gry.</translation>
    </message>
    <message>
        <source>&amp;Primary language:</source>
        <translation>Język &amp;główny:</translation>
    </message>
    <message>
        <source>&amp;Alternate language:</source>
        <translation>Język &amp;alternatywny:</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t mark</source>
        <translation>&amp;Nie oznaczaj</translation>
    </message>
</context>
<context>
    <name>ChangedColumn</name>
    <message>
        <source>Versions are not recorded (View ▸ History ▸ Record versions is off).</source>
        <translation>Wersje nie są zapisywane (Widok ▸ Historia ▸ Zapisuj wersje jest wyłączone).</translation>
    </message>
    <message>
        <source>No changes to show: %1</source>
        <translation>Brak zmian do pokazania: %1</translation>
    </message>
    <message>
        <source>Fewer than two versions of this game are recorded: nothing to compare.</source>
        <translation>Zapisano mniej niż dwie wersje tej gry: nie ma czego porównać.</translation>
    </message>
    <message>
        <source>The fields changed between version “%1” and the newest</source>
        <translation>Pola zmienione między wersją „%1” a najnowszą</translation>
    </message>
</context>
<context>
    <name>CodePageMenu</name>
    <message>
        <source>Text &amp;encoding</source>
        <translation>&amp;Kodowanie tekstu</translation>
    </message>
    <message>
        <source>Automatic (Windows-%1)</source>
        <translation>Automatyczne (Windows-%1)</translation>
    </message>
</context>
<context>
    <name>CodePages</name>
    <message>
        <source>Thai (Windows-874)</source>
        <translation>Tajskie (Windows-874)</translation>
    </message>
    <message>
        <source>Central European (Windows-1250)</source>
        <translation>Środkowoeuropejskie (Windows-1250)</translation>
    </message>
    <message>
        <source>Cyrillic (Windows-1251)</source>
        <translation>Cyrylica (Windows-1251)</translation>
    </message>
    <message>
        <source>Western (Windows-1252)</source>
        <translation>Zachodnioeuropejskie (Windows-1252)</translation>
    </message>
    <message>
        <source>Greek (Windows-1253)</source>
        <translation>Greckie (Windows-1253)</translation>
    </message>
    <message>
        <source>Turkish (Windows-1254)</source>
        <translation>Tureckie (Windows-1254)</translation>
    </message>
    <message>
        <source>Hebrew (Windows-1255)</source>
        <translation>Hebrajskie (Windows-1255)</translation>
    </message>
    <message>
        <source>Arabic (Windows-1256)</source>
        <translation>Arabskie (Windows-1256)</translation>
    </message>
    <message>
        <source>Baltic (Windows-1257)</source>
        <translation>Bałtyckie (Windows-1257)</translation>
    </message>
    <message>
        <source>Vietnamese (Windows-1258)</source>
        <translation>Wietnamskie (Windows-1258)</translation>
    </message>
    <message>
        <source>Japanese (Windows-932)</source>
        <translation>Japońskie (Windows-932)</translation>
    </message>
    <message>
        <source>Chinese Simplified (Windows-936)</source>
        <translation>Chińskie uproszczone (Windows-936)</translation>
    </message>
    <message>
        <source>Korean (Windows-949)</source>
        <translation>Koreańskie (Windows-949)</translation>
    </message>
    <message>
        <source>Chinese Traditional (Windows-950)</source>
        <translation>Chińskie tradycyjne (Windows-950)</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>warning: %1</source>
        <translation>ostrzeżenie: %1</translation>
    </message>
    <message>
        <source>Usage: </source>
        <translation>Użycie: </translation>
    </message>
    <message>
        <source>   or: </source>
        <translation>   lub: </translation>
    </message>
    <message>
        <source>
Viewer for the item database of Karvellan.

Without --export, --diff, --compare or --tree the window opens on ITEMS_FILE,
or on the items file it had open last time. The others open no window and
need no display; each reads the itemcreations.dat beside each items file.
</source>
        <translation>
Przeglądarka bazy przedmiotów gry Karvellan.

Bez --export, --diff, --compare i --tree otwiera się okno z plikiem ITEMS_FILE
albo z plikiem przedmiotów otwartym ostatnio. Pozostałe nie otwierają okna
i nie potrzebują ekranu; każda czyta itemcreations.dat leżący obok każdego
pliku przedmiotów.
</translation>
    </message>
    <message>
        <source>Displays this help.</source>
        <translation>Wyświetla tę pomoc.</translation>
    </message>
    <message>
        <source>Write every item of ITEMS_FILE as %1.</source>
        <translation>Zapisz każdy przedmiot ITEMS_FILE jako %1.</translation>
    </message>
    <message>
        <source>With --export: only the items EXPR keeps (see below).</source>
        <translation>Z --export: tylko przedmioty, które zostawia EXPR (zob. niżej).</translation>
    </message>
    <message>
        <source>With --export: write to FILE instead of standard output (html: the folder).</source>
        <translation>Z --export: zapisz do FILE zamiast na standardowe wyjście (html: folder).</translation>
    </message>
    <message>
        <source>Print what NEW_ITEMS_FILE changed against OLD_ITEMS_FILE.</source>
        <translation>Wypisz, co NEW_ITEMS_FILE zmienił względem OLD_ITEMS_FILE.</translation>
    </message>
    <message>
        <source>With --diff, --compare or --tree: text (the default) or JSON.</source>
        <translation>Z --diff, --compare lub --tree: tekst (domyślnie) albo JSON.</translation>
    </message>
    <message>
        <source>Print the items of ITEMS_FILE side by side.</source>
        <translation>Wypisz przedmioty ITEMS_FILE obok siebie.</translation>
    </message>
    <message>
        <source>Print how ITEM is made, all the way down, with totals.</source>
        <translation>Wypisz, jak powstaje ITEM, aż do samego dołu, z sumami.</translation>
    </message>
    <message>
        <source>With --tree: how many to make (1 to 9999; default 1).</source>
        <translation>Z --tree: ile wytworzyć (od 1 do 9999; domyślnie 1).</translation>
    </message>
    <message>
        <source>The Windows code page of the game&apos;s texts (see below).</source>
        <translation>Strona kodowa Windows tekstów gry (zob. niżej).</translation>
    </message>
    <message>
        <source>With --export wiki: the columns after the number and the names (fields by export name, Recipe).</source>
        <translation>Z --export wiki: kolumny po numerze i nazwach (pola według nazw eksportowych, Recipe).</translation>
    </message>
    <message>
        <source>With --export wiki-infobox: the template each item calls (default %1).</source>
        <translation>Z --export wiki-infobox: szablon, który wywołuje każdy przedmiot (domyślnie %1).</translation>
    </message>
    <message>
        <source>The language of these texts and of the catalogue&apos;s pages: de, pl or en (default: the system&apos;s).</source>
        <translation>Język tych tekstów i stron katalogu: de, pl albo en (domyślnie: język systemu).</translation>
    </message>
    <message>
        <source>--ui-language: &quot;%1&quot; is no language of the viewer; use de, pl or en.</source>
        <translation>--ui-language: „%1” nie jest językiem przeglądarki; użyj de, pl albo en.</translation>
    </message>
    <message>
        <source>--codepage: &quot;%1&quot; is not a supported code page; see --help.</source>
        <translation>--codepage: „%1” nie jest obsługiwaną stroną kodową; zob. --help.</translation>
    </message>
    <message>
        <source>--codepage: code page %1 is not available on this system.</source>
        <translation>--codepage: strona kodowa %1 jest niedostępna w tym systemie.</translation>
    </message>
    <message>
        <source>%1 and %2 can&apos;t be used together.</source>
        <translation>%1 i %2 nie mogą być użyte razem.</translation>
    </message>
    <message>
        <source>--output goes with --export only.</source>
        <translation>--output działa tylko z --export.</translation>
    </message>
    <message>
        <source>--query goes with --export only.</source>
        <translation>--query działa tylko z --export.</translation>
    </message>
    <message>
        <source>--format goes with --diff, --compare or --tree only.</source>
        <translation>--format działa tylko z --diff, --compare lub --tree.</translation>
    </message>
    <message>
        <source>--quantity goes with --tree only.</source>
        <translation>--quantity działa tylko z --tree.</translation>
    </message>
    <message>
        <source>--format: unknown format &quot;%1&quot;; use text or json.</source>
        <translation>--format: nieznany format „%1”; użyj text albo json.</translation>
    </message>
    <message>
        <source>--export: unknown format &quot;%1&quot;; use %2.</source>
        <translation>--export: nieznany format „%1”; użyj %2.</translation>
    </message>
    <message>
        <source>--export %1 needs --output DIR.</source>
        <translation>--export %1 wymaga --output DIR.</translation>
    </message>
    <message>
        <source>--output: the file name is empty.</source>
        <translation>--output: nazwa pliku jest pusta.</translation>
    </message>
    <message>
        <source>--output: the catalogue is a folder, not standard output.</source>
        <translation>--output: katalog to folder, a nie standardowe wyjście.</translation>
    </message>
    <message>
        <source>--query: %1.</source>
        <translation>--query: %1.</translation>
    </message>
    <message>
        <source>--columns goes with --export wiki only.</source>
        <translation>--columns działa tylko z --export wiki.</translation>
    </message>
    <message>
        <source>--columns: no column &quot;%1&quot;; use a field&apos;s export name or Recipe.</source>
        <translation>--columns: brak kolumny „%1”; użyj nazwy eksportowej pola albo Recipe.</translation>
    </message>
    <message>
        <source>--wiki-template goes with --export wiki-infobox only.</source>
        <translation>--wiki-template działa tylko z --export wiki-infobox.</translation>
    </message>
    <message>
        <source>--wiki-template: &quot;%1&quot; is not a template name.</source>
        <translation>--wiki-template: „%1” nie jest nazwą szablonu.</translation>
    </message>
    <message>
        <source>--export takes one items file, %1 given.</source>
        <translation>--export przyjmuje jeden plik przedmiotów, podano %1.</translation>
    </message>
    <message>
        <source>%1 takes one items file, %2 given.</source>
        <translation>%1 przyjmuje jeden plik przedmiotów, podano %2.</translation>
    </message>
    <message>
        <source>--diff takes two items files, old and new, %1 given.</source>
        <translation>--diff przyjmuje dwa pliki przedmiotów, stary i nowy, podano %1.</translation>
    </message>
    <message>
        <source>The window opens one items file, %1 given.</source>
        <translation>Okno otwiera jeden plik przedmiotów, podano %1.</translation>
    </message>
    <message>
        <source>can&apos;t write standard output: %1</source>
        <translation>nie można pisać na standardowe wyjście: %1</translation>
    </message>
    <message>
        <source>--query: %1</source>
        <translation>--query: %1</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>standardowe wyjście</translation>
    </message>
    <message>
        <source>The window is not started here.</source>
        <translation>Okno nie jest tu uruchamiane.</translation>
    </message>
    <message>
        <source>With --export html: the languages of the game&apos;s texts, primary then alternate, as language tags (BCP 47), such as de,en. The catalogue remembers them.</source>
        <translation>Z --export html: języki tekstów gry, najpierw główny, potem alternatywny, jako znaczniki języka (BCP 47), na przykład de,en. Katalog je zapamiętuje.</translation>
    </message>
    <message>
        <source>--languages goes with --export html only.</source>
        <translation>--languages działa tylko z --export html.</translation>
    </message>
    <message>
        <source>--languages: &quot;%1&quot; is not two language tags (BCP 47), such as de,en.</source>
        <translation>--languages: „%1” to nie dwa znaczniki języka (BCP 47), na przykład de,en.</translation>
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
--export zapisuje każdy rekord ITEMS_FILE w kolejności pliku: ItemIndex, każde
pole rekordu z nazwą w kolejności rekordu (teksty zdekodowane stroną kodową gry)
i przepis, który pokazuje karta przedmiotu. JSON to tablica z jednym obiektem na
przedmiot, jego „Recipe” to null dla przedmiotu bez przepisu; CSV (RFC 4180,
UTF-8) ma wiersz nagłówka i przepis jako kolumny RecipeIngredient1 ...
RecipeReqIntellect, puste dla przedmiotu bez przepisu. Z --output plik jest
zastępowany tylko wtedy, gdy eksport się udał.

--export wiki zapisuje tabelę MediaWiki (klasa „wikitable sortable”): numer, obie
nazwy i kolumny --columns, jeden wiersz na przedmiot; tekst gry, który wiki
odczytałaby jako znaczniki, jest ujęty w &lt;nowiki&gt;. --export wiki-infobox zapisuje
jedno wywołanie szablonu na przedmiot, {{Item|number=...|name=...|...}}, każde po
wierszu komentarza z nazwą strony przedmiotu.

--export html zapisuje katalog WWW w folderze DIR: spis przedmiotów (z
wyszukiwaniem i sortowaniem), stronę dla każdego przedmiotu i obrazki; otwiera
się z dysku w każdej przeglądarce. DIR jest tworzony, jeśli go brak; istniejący
DIR jest zastępowany tylko wtedy, gdy jest pusty albo zawiera katalog zapisany
przez tę przeglądarkę.
--languages PRIMARY,ALTERNATE (znaczniki języka, np. de,en) oznacza teksty
gry ich językami; katalog zapamiętuje je na następny eksport.
Gdy magazyn historii zawiera dwie lub więcej wersji tej gry (folderu pliku
przedmiotów albo --game NAME), strona każdego przedmiotu ma sekcję „Historia”.
--query EXPR zapisuje tylko przedmioty, które zostawia EXPR, w kolejności pliku,
tak jak znajduje je pole wyszukiwania okna (filtry okna nie mają znaczenia).
EXPR to warunki rozdzielone spacjami, z których wszystkie muszą być spełnione:
FIELD OP NUMBER porównuje pole liczbowe tak, jak zapisuje je eksport
(price&gt;=1000, reqlevel&lt;30; OP to jedno z = != &lt; &lt;= &gt; &gt;=); FIELD:TEXT szuka
TEXT w polu tekstowym bez względu na wielkość liter i znaki diakrytyczne
(description:dwarves); has:recipe, is:draft i is:smithing; każde inne słowo jest
szukane w obu nazwach, a cyfry znajdują też przedmiot o tym numerze. FIELD to
ItemIndex albo nazwa pola taka, jak zapisuje ją eksport, pisana dowolnie.
Cudzysłowy trzymają frazę razem: name:&quot;iron sword&quot;.

--diff porównuje dwie wersje pliku przedmiotów gry rekord po rekordzie według
ItemIndex, razem z przepisami: przedmioty dodane, usunięte i zmienione, każde
zmienione pole jako „Pole: stare → nowe” (pola przepisu jako
Recipe.Ingredient1 ...).

--compare pokazuje do 8 przedmiotów obok siebie, pierwszy jako odniesienie: jeden
wiersz na każde pole rekordu, które w którymś z nich nie jest 0 (teksty: nie jest
puste), z jego nazwą eksportową, potem przepis i liczby „Used in”. Ilości
pokazują różnicę względem odniesienia w nawiasach: „12 (+5)”, „3 (−2)”, „7 (=)”.
JSON: {&quot;Items&quot;: [...], &quot;Names&quot;: [...], &quot;Rows&quot;: [{&quot;Field&quot;, &quot;Values&quot;}]}.

--tree wypisuje sposoby wytworzenia ITEM opisane w plikach gry (jego składniki,
każdy jego plan ze składnikami planu, jego przepis), rozwinięte do samego dołu,
z liczbą każdego z nich dla --quantity (od 1 do 9999, domyślnie 1), potem sumy:
surowce, według pierwszego sposobu każdego przedmiotu, i potrzebne plany.
Przepisy nie podają ilości. Przedmiot, który wraca na własnej ścieżce, jest
oznaczony (cycle), a taki poza 16 poziomami (deeper).

--record zachowuje ITEMS_FILE i jego przepisy jako najnowszą wersję jego gry
(folder pliku przedmiotów albo --game NAME) w magazynie historii, zapisując tylko
zmienione przedmioty; --import zapisuje foldery, z których każdy zawiera
items.dat, od najstarszego, nazwane według folderu. --versions wypisuje zapisane
wersje, --history zmiany przedmiotu wersja po wersji, a --changes to, co --diff
wypisuje między wersjami --from i --to (domyślnie: najnowsza). Magazyn to
history.sqlite w folderze danych użytkownika (w Linuksie
$XDG_DATA_HOME/Karvellan/KV Item Viewer/).

Strony kodowe dla --codepage:
%1     0  automatyczna: ta, której Windows używa dla języka systemu

Plik, którego długość nie jest całkowitą liczbą rekordów, jest czytany do
ostatniego pełnego rekordu, z ostrzeżeniem na standardowym wyjściu błędów.

Kod wyjścia: 0 gotowe (--diff: brak różnic), 1 --diff znalazł różnice,
2 kłopot (plik, którego nie da się odczytać ani zapisać, błędna opcja).
</translation>
    </message>
    <message>
        <source>--game goes with --export html only.</source>
        <translation>--game działa tylko z --export html.</translation>
    </message>
</context>
<context>
    <name>CompareCommand</name>
    <message>
        <source>list them as 12,57,3.</source>
        <translation>podaj je jako 12,57,3.</translation>
    </message>
    <message>
        <source>--compare: no items given; </source>
        <translation>--compare: nie podano przedmiotów; </translation>
    </message>
    <message>
        <source>--compare: &quot;%1&quot; is not an item number; </source>
        <translation>--compare: „%1” nie jest numerem przedmiotu; </translation>
    </message>
    <message>
        <source>--compare: item %1 is listed twice.</source>
        <translation>--compare: przedmiot %1 podano dwa razy.</translation>
    </message>
    <message>
        <source>--compare: at most %1 items, %2 given.</source>
        <translation>--compare: najwyżej %1 przedmiotów, podano %2.</translation>
    </message>
</context>
<context>
    <name>ComparisonActions</name>
    <message>
        <source>&amp;Comparison</source>
        <translation>&amp;Porównanie</translation>
    </message>
    <message>
        <source>A&amp;dd to comparison</source>
        <translation>&amp;Dodaj do porównania</translation>
    </message>
</context>
<context>
    <name>ComparisonWindow</name>
    <message>
        <source>Compare items</source>
        <translation>Porównanie przedmiotów</translation>
    </message>
    <message>
        <source>&amp;Only differences</source>
        <translation>&amp;Tylko różnice</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopiuj</translation>
    </message>
    <message>
        <source>Copies the rows shown as tab-separated text and as CSV</source>
        <translation>Kopiuje pokazane wiersze jako tekst rozdzielony tabulatorami i jako CSV</translation>
    </message>
    <message>
        <source>Right-click a column&apos;s header to make it the reference</source>
        <translation>Kliknij prawym przyciskiem nagłówek kolumny, aby uczynić ją odniesieniem</translation>
    </message>
    <message>
        <source>%1 is compared already.</source>
        <translation>%1 jest już porównywany.</translation>
    </message>
    <message>
        <source>Added %1.</source>
        <translation>Dodano %1.</translation>
    </message>
    <message>
        <source>Added %1; at most %2 items are compared, so the oldest, %3, was removed.</source>
        <translation>Dodano %1; porównuje się najwyżej %2 przedmiotów, więc usunięto najstarszy, %3.</translation>
    </message>
    <message>
        <source>Removed %1.</source>
        <translation>Usunięto %1.</translation>
    </message>
    <message>
        <source>%1 is the reference.</source>
        <translation>%1 jest odniesieniem.</translation>
    </message>
    <message>
        <source>Add items with Edit ▸ Add to comparison (Ctrl+D), or drop them here.</source>
        <translation>Dodaj przedmioty przez Edycja ▸ Dodaj do porównania (Ctrl+D) albo upuść je tutaj.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Removes %1 from the comparison</source>
        <translation>Usuwa %1 z porównania</translation>
    </message>
    <message>
        <source>The reference: the other columns are measured against it</source>
        <translation>Odniesienie: pozostałe kolumny są z nim porównywane</translation>
    </message>
    <message>
        <source> — better than the reference</source>
        <translation> — lepszy niż odniesienie</translation>
    </message>
    <message>
        <source> — worse than the reference</source>
        <translation> — gorszy niż odniesienie</translation>
    </message>
    <message>
        <source> (differs)</source>
        <translation> (różni się)</translation>
    </message>
    <message>
        <source>Set as &amp;reference</source>
        <translation>Ustaw jako &amp;odniesienie</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Usuń</translation>
    </message>
    <message numerus="yes">
        <source>Copied %n row(s).</source>
        <translation>
            <numerusform>Skopiowano %n wiersz.</numerusform>
            <numerusform>Skopiowano %n wiersze.</numerusform>
            <numerusform>Skopiowano %n wierszy.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CraftingTreeActions</name>
    <message>
        <source>&amp;Crafting tree</source>
        <translation>Drzewo wy&amp;twarzania</translation>
    </message>
</context>
<context>
    <name>CraftingTreeWindow</name>
    <message>
        <source>Crafting tree</source>
        <translation>Drzewo wytwarzania</translation>
    </message>
    <message>
        <source>&amp;Quantity:</source>
        <translation>&amp;Ilość:</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Przedmiot</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Rola</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Liczba</translation>
    </message>
    <message>
        <source>&amp;Totals</source>
        <translation>&amp;Sumy</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopiuj</translation>
    </message>
    <message>
        <source>No item is shown: show a card to see how it is made.</source>
        <translation>Nie pokazano przedmiotu: pokaż kartę, aby zobaczyć, jak powstaje.</translation>
    </message>
    <message>
        <source>Plan: %1</source>
        <translation>Plan: %1</translation>
    </message>
    <message>
        <source>(nothing: the files describe no way to make it)</source>
        <translation>(nic: pliki nie opisują sposobu wytworzenia)</translation>
    </message>
    <message>
        <source>&amp;Expand all</source>
        <translation>&amp;Rozwiń wszystko</translation>
    </message>
    <message>
        <source>C&amp;ollapse all</source>
        <translation>&amp;Zwiń wszystko</translation>
    </message>
</context>
<context>
    <name>DataExportActions</name>
    <message>
        <source>&amp;Copy card</source>
        <translation>&amp;Kopiuj kartę</translation>
    </message>
    <message>
        <source>Copy card as &amp;image</source>
        <translation>Kopiuj kartę jako &amp;obraz</translation>
    </message>
    <message>
        <source>Copy as &amp;wiki infobox</source>
        <translation>Kopiuj jako infobox &amp;wiki</translation>
    </message>
    <message>
        <source>&amp;Export list…</source>
        <translation>&amp;Eksportuj listę…</translation>
    </message>
    <message>
        <source>Export &amp;all items…</source>
        <translation>Eksportuj &amp;wszystkie przedmioty…</translation>
    </message>
    <message>
        <source>Export list</source>
        <translation>Eksport listy</translation>
    </message>
    <message>
        <source>Export all items</source>
        <translation>Eksport wszystkich przedmiotów</translation>
    </message>
    <message>
        <source>Exporting: %1 of %2 items</source>
        <translation>Eksport: %1 z %2 przedmiotów</translation>
    </message>
    <message numerus="yes">
        <source>Exported %Ln item(s) to &quot;%1&quot;.</source>
        <translation>
            <numerusform>Wyeksportowano %Ln przedmiot do „%1”.</numerusform>
            <numerusform>Wyeksportowano %Ln przedmioty do „%1”.</numerusform>
            <numerusform>Wyeksportowano %Ln przedmiotów do „%1”.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Wiki template…</source>
        <translation>Szablon &amp;wiki…</translation>
    </message>
    <message>
        <source>Wiki template</source>
        <translation>Szablon wiki</translation>
    </message>
    <message>
        <source>The template each wiki infobox calls (Copy as wiki infobox, the export of wiki infoboxes):</source>
        <translation>Szablon, który wywołuje każdy infobox wiki (Kopiuj jako infobox wiki, eksport infoboksów wiki):</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a template name: it holds &apos;|&apos;, &apos;{&apos; or &apos;}&apos;.</source>
        <translation>„%1” nie jest nazwą szablonu: zawiera „|”, „{” albo „}”.</translation>
    </message>
</context>
<context>
    <name>DisplayGuard</name>
    <message>
        <source>kv-item-viewer: no display found to open the window on (is DISPLAY set?); --export, --diff, --compare and --tree need none, see --help.</source>
        <translation>kv-item-viewer: nie znaleziono ekranu, na którym można otworzyć okno (czy DISPLAY jest ustawione?); --export, --diff, --compare i --tree go nie potrzebują, zob. --help.</translation>
    </message>
</context>
<context>
    <name>ExportFormats</name>
    <message>
        <source>JSON files (*.json)</source>
        <translation>Pliki JSON (*.json)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Pliki CSV (*.csv)</translation>
    </message>
    <message>
        <source>a web catalogue</source>
        <translation>katalog WWW</translation>
    </message>
    <message>
        <source>a wiki table</source>
        <translation>tabelę wiki</translation>
    </message>
    <message>
        <source>Wiki tables (*.wiki)</source>
        <translation>Tabele wiki (*.wiki)</translation>
    </message>
    <message>
        <source>wiki infoboxes</source>
        <translation>infoboksy wiki</translation>
    </message>
    <message>
        <source>Wiki infoboxes (*.wikitext)</source>
        <translation>Infoboksy wiki (*.wikitext)</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 lub %2</translation>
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
        <translation>&amp;Wybierz</translation>
    </message>
    <message>
        <source>Open items file</source>
        <translation>Otwórz plik przedmiotów</translation>
    </message>
    <message>
        <source>Items files (*.dat)</source>
        <translation>Pliki przedmiotów (*.dat)</translation>
    </message>
</context>
<context>
    <name>FilterRows</name>
    <message>
        <source>Show armors</source>
        <translation>Pokaż zbroje</translation>
    </message>
    <message>
        <source>Show helms</source>
        <translation>Pokaż hełmy</translation>
    </message>
    <message>
        <source>Show amulets</source>
        <translation>Pokaż amulety</translation>
    </message>
    <message>
        <source>Show rings &amp; bracelets</source>
        <translation>Pokaż pierścienie i bransolety</translation>
    </message>
    <message>
        <source>Show gloves</source>
        <translation>Pokaż rękawice</translation>
    </message>
    <message>
        <source>Show weapons</source>
        <translation>Pokaż broń</translation>
    </message>
    <message>
        <source>Show shields</source>
        <translation>Pokaż tarcze</translation>
    </message>
    <message>
        <source>Show legs</source>
        <translation>Pokaż nagolenniki</translation>
    </message>
    <message>
        <source>Show boots</source>
        <translation>Pokaż buty</translation>
    </message>
    <message>
        <source>Show other items</source>
        <translation>Pokaż inne przedmioty</translation>
    </message>
    <message>
        <source>Smithing items only</source>
        <translation>Tylko przedmioty kowalskie</translation>
    </message>
</context>
<context>
    <name>FindController</name>
    <message>
        <source>&amp;Find item</source>
        <translation>&amp;Znajdź przedmiot</translation>
    </message>
    <message>
        <source>Open the game&apos;s items.dat: File ▸ Open… (Ctrl+O), or drop it here.</source>
        <translation>Otwórz items.dat gry: Plik ▸ Otwórz… (Ctrl+O) albo upuść go tutaj.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; can&apos;t be opened.</source>
        <translation>Nie można otworzyć „%1”.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is gone; the list returns when it does.</source>
        <translation>„%1” zniknął; lista wróci, gdy plik wróci.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is empty.</source>
        <translation>„%1” jest pusty.</translation>
    </message>
    <message>
        <source>No item matches &quot;%1&quot;.</source>
        <translation>Żaden przedmiot nie pasuje do „%1”.</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %Ln item(s)</source>
        <translation>
            <numerusform>%1 z %Ln przedmiotu</numerusform>
            <numerusform>%1 z %Ln przedmiotów</numerusform>
            <numerusform>%1 z %Ln przedmiotów</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln item(s)</source>
        <translation>
            <numerusform>%Ln przedmiot</numerusform>
            <numerusform>%Ln przedmioty</numerusform>
            <numerusform>%Ln przedmiotów</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> · %Ln more hidden by filters</source>
        <translation>
            <numerusform> · %Ln kolejny ukryty przez filtry</numerusform>
            <numerusform> · %Ln kolejne ukryte przez filtry</numerusform>
            <numerusform> · %Ln kolejnych ukrytych przez filtry</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FindStatus</name>
    <message>
        <source>Show them</source>
        <translation>Pokaż je</translation>
    </message>
    <message>
        <source>List every item of the file that the find keeps</source>
        <translation>Wypisz każdy przedmiot pliku, który zostawia wyszukiwanie</translation>
    </message>
</context>
<context>
    <name>HistoryActions</name>
    <message>
        <source>&amp;History</source>
        <translation>&amp;Historia</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historia</translation>
    </message>
    <message>
        <source>Open &amp;version…</source>
        <translation>Otwórz we&amp;rsję…</translation>
    </message>
    <message>
        <source>&amp;Name the game…</source>
        <translation>&amp;Nazwij grę…</translation>
    </message>
    <message>
        <source>Name the game</source>
        <translation>Nazwij grę</translation>
    </message>
    <message>
        <source>Open the game&apos;s items file first: its game is named then.</source>
        <translation>Najpierw otwórz plik przedmiotów gry: wtedy nazwiesz jej grę.</translation>
    </message>
    <message>
        <source>Name of the game in &quot;%1&quot; (for --game; empty: none):</source>
        <translation>Nazwa gry w „%1” (dla --game; puste: brak):</translation>
    </message>
    <message>
        <source>Open version</source>
        <translation>Otwórz wersję</translation>
    </message>
    <message>
        <source>Open the game&apos;s items file first: the versions recorded of its game are listed then.</source>
        <translation>Najpierw otwórz plik przedmiotów gry: wtedy pojawi się lista zapisanych wersji jej gry.</translation>
    </message>
    <message>
        <source>No version of the game in &quot;%1&quot; has been recorded yet.</source>
        <translation>Nie zapisano jeszcze żadnej wersji gry w „%1”.</translation>
    </message>
    <message>
        <source>%1 (recorded %2)</source>
        <translation>%1 (zapisana %2)</translation>
    </message>
    <message>
        <source>Versions recorded of the game in &quot;%1&quot;:</source>
        <translation>Zapisane wersje gry w „%1”:</translation>
    </message>
    <message>
        <source>The game in &quot;%1&quot; has no such version.</source>
        <translation>Gra w „%1” nie ma takiej wersji.</translation>
    </message>
    <message>
        <source>Can&apos;t make a folder for the version: %1.</source>
        <translation>Nie można utworzyć folderu dla wersji: %1.</translation>
    </message>
</context>
<context>
    <name>HistoryCommand</name>
    <message>
        <source>Record ITEMS_FILE and its recipes as the game&apos;s newest version.</source>
        <translation>Zapisz ITEMS_FILE i jego przepisy jako najnowszą wersję gry.</translation>
    </message>
    <message>
        <source>Record the versions kept as folders DIR..., oldest first.</source>
        <translation>Zapisz wersje przechowywane jako foldery DIR..., od najstarszej.</translation>
    </message>
    <message>
        <source>List the game&apos;s recorded versions.</source>
        <translation>Wypisz zapisane wersje gry.</translation>
    </message>
    <message>
        <source>Print ITEM&apos;s changes, version by version.</source>
        <translation>Wypisz zmiany ITEM wersja po wersji.</translation>
    </message>
    <message>
        <source>Print what changed between two recorded versions, as --diff does.</source>
        <translation>Wypisz, co zmieniło się między dwiema zapisanymi wersjami, jak --diff.</translation>
    </message>
    <message>
        <source>With --record: the version&apos;s label.</source>
        <translation>Z --record: etykieta wersji.</translation>
    </message>
    <message>
        <source>The game of the history store to use, by name.</source>
        <translation>Gra z magazynu historii, której użyć, według nazwy.</translation>
    </message>
    <message>
        <source>With --changes: the older version&apos;s label.</source>
        <translation>Z --changes: etykieta starszej wersji.</translation>
    </message>
    <message>
        <source>With --changes: the newer version&apos;s label (default: the newest).</source>
        <translation>Z --changes: etykieta nowszej wersji (domyślnie: najnowsza).</translation>
    </message>
    <message>
        <source>--%1 goes with %2 only.</source>
        <translation>--%1 działa tylko z %2.</translation>
    </message>
    <message>
        <source>--%1 goes with a history command (--record, --import, --versions, --history, --changes) only.</source>
        <translation>--%1 działa tylko z poleceniem historii (--record, --import, --versions, --history, --changes).</translation>
    </message>
    <message>
        <source>%1 and %2 can&apos;t be used together.</source>
        <translation>%1 i %2 nie mogą być użyte razem.</translation>
    </message>
    <message>
        <source>--%1 doesn&apos;t go with %2.</source>
        <translation>--%1 nie działa z %2.</translation>
    </message>
    <message>
        <source>--game: the name is empty.</source>
        <translation>--game: nazwa jest pusta.</translation>
    </message>
    <message>
        <source>--format doesn&apos;t go with %1.</source>
        <translation>--format nie działa z %1.</translation>
    </message>
    <message>
        <source>--format: unknown format &quot;%1&quot;; use text or json.</source>
        <translation>--format: nieznany format „%1”; użyj text albo json.</translation>
    </message>
    <message>
        <source>--label: the label is empty.</source>
        <translation>--label: etykieta jest pusta.</translation>
    </message>
    <message>
        <source>--record takes one items file, %1 given.</source>
        <translation>--record przyjmuje jeden plik przedmiotów, podano %1.</translation>
    </message>
    <message>
        <source>--import takes one or more folders, each holding an items.dat; none given.</source>
        <translation>--import przyjmuje jeden lub więcej folderów, każdy z items.dat; nie podano żadnego.</translation>
    </message>
    <message>
        <source>%1 takes at most one items file, %2 given.</source>
        <translation>%1 przyjmuje najwyżej jeden plik przedmiotów, podano %2.</translation>
    </message>
    <message>
        <source>--history: &quot;%1&quot; is not an item number.</source>
        <translation>--history: „%1” nie jest numerem przedmiotu.</translation>
    </message>
    <message>
        <source>--changes needs --from LABEL.</source>
        <translation>--changes wymaga --from LABEL.</translation>
    </message>
    <message>
        <source>History store &quot;%1&quot;: no version has been recorded yet.</source>
        <translation>Magazyn historii „%1”: nie zapisano jeszcze żadnej wersji.</translation>
    </message>
    <message>
        <source>The history store holds %1 games: name one with --game NAME, or give its items file.</source>
        <translation>Magazyn historii zawiera %1 gier: wskaż jedną przez --game NAME albo podaj jej plik przedmiotów.</translation>
    </message>
    <message>
        <source>can&apos;t write standard output: %1</source>
        <translation>nie można pisać na standardowe wyjście: %1</translation>
    </message>
    <message>
        <source>--import: &quot;%1&quot; is no folder holding an items.dat.</source>
        <translation>--import: „%1” nie jest folderem z items.dat.</translation>
    </message>
    <message>
        <source>Already recorded as &quot;%1&quot;: %2
</source>
        <translation>Już zapisano jako „%1”: %2
</translation>
    </message>
    <message>
        <source>Recorded &quot;%1&quot;: %2
</source>
        <translation>Zapisano „%1”: %2
</translation>
    </message>
    <message>
        <source>imported %1 of %2 versions</source>
        <translation>zaimportowano %1 z %2 wersji</translation>
    </message>
    <message>
        <source>--history: item %1 is in no recorded version of the game.</source>
        <translation>--history: przedmiotu %1 nie ma w żadnej zapisanej wersji gry.</translation>
    </message>
    <message>
        <source>--game goes with a history command (--record, --import, --versions, --history, --changes) or --export html only.</source>
        <translation>--game działa tylko z poleceniem historii (--record, --import, --versions, --history, --changes) lub z --export html.</translation>
    </message>
</context>
<context>
    <name>ItemDatabase</name>
    <message>
        <source>Reading the items file</source>
        <translation>Czytanie pliku przedmiotów</translation>
    </message>
</context>
<context>
    <name>ItemExport</name>
    <message>
        <source>Can&apos;t write %1 to %2: it is written as a folder.</source>
        <translation>Nie można zapisać %1 do %2: zapisuje się to jako folder.</translation>
    </message>
    <message>
        <source>Can&apos;t write %1 item by item to &quot;%2&quot;.</source>
        <translation>Nie można zapisać %1 przedmiot po przedmiocie do „%2”.</translation>
    </message>
    <message>
        <source>Can&apos;t write file &quot;%1&quot;: %2.</source>
        <translation>Nie można zapisać pliku „%1”: %2.</translation>
    </message>
    <message>
        <source>Can&apos;t write file &quot;%1&quot;: it is a game file being read.</source>
        <translation>Nie można zapisać pliku „%1”: to plik gry, który jest właśnie czytany.</translation>
    </message>
    <message>
        <source>Can&apos;t make folder &quot;%1&quot;.</source>
        <translation>Nie można utworzyć folderu „%1”.</translation>
    </message>
</context>
<context>
    <name>ItemNavigation</name>
    <message>
        <source>Transforms to</source>
        <translation>Zmienia się w</translation>
    </message>
    <message>
        <source>Ingredient</source>
        <translation>Składnik przepisu</translation>
    </message>
    <message>
        <source>Draft of</source>
        <translation>Plan dla</translation>
    </message>
    <message>
        <source>Component</source>
        <translation>Składnik</translation>
    </message>
    <message>
        <source>Ingredient of</source>
        <translation>Składnik przepisu na</translation>
    </message>
    <message>
        <source>Component of</source>
        <translation>Składnik dla</translation>
    </message>
    <message>
        <source>Draft</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Transformed from</source>
        <translation>Powstaje z przemiany</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(brak)</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Wstecz</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Dalej</translation>
    </message>
    <message>
        <source>&amp;Linked items</source>
        <translation>&amp;Powiązane przedmioty</translation>
    </message>
    <message>
        <source>&amp;Used in</source>
        <translation>&amp;Użyte w</translation>
    </message>
    <message>
        <source>More… (%1)</source>
        <translation>Więcej… (%1)</translation>
    </message>
</context>
<context>
    <name>ItemTableModel</name>
    <message>
        <source>yes</source>
        <translation>tak</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Alternate name</source>
        <translation>Druga nazwa</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Język</translation>
    </message>
    <message>
        <source>&amp;System default</source>
        <translation>Ustawienie &amp;systemowe</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>Find item</source>
        <translation>Znajdź przedmiot</translation>
    </message>
    <message>
        <source>Find item (Ctrl+F)</source>
        <translation>Znajdź przedmiot (Ctrl+F)</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stan</translation>
    </message>
    <message>
        <source>&amp;Classic</source>
        <translation>&amp;Klasyczny</translation>
    </message>
    <message>
        <source>&amp;Workspace</source>
        <translation>&amp;Obszar roboczy</translation>
    </message>
    <message>
        <source>&amp;Dark theme</source>
        <translation>&amp;Ciemny motyw</translation>
    </message>
    <message>
        <source>Copy &amp;rows</source>
        <translation>Kopiuj wie&amp;rsze</translation>
    </message>
    <message>
        <source>Used in</source>
        <translation>Użyte w</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historia</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>&amp;Otwórz…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Zakończ</translation>
    </message>
    <message>
        <source>&amp;About KV Item Viewer</source>
        <translation>&amp;O programie KV Item Viewer</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otwórz</translation>
    </message>
    <message>
        <source>About KV Item Viewer</source>
        <translation>O programie KV Item Viewer</translation>
    </message>
    <message>
        <source>KV Item Viewer %1

A viewer for the item database of the online role-playing game Karvellan: every item in two languages, filtered and sorted, with its bonuses, requirements, properties, recipe, smithing data and picture. It only reads the game&apos;s files.</source>
        <translation>KV Item Viewer %1

Przeglądarka bazy przedmiotów gry RPG online Karvellan: każdy przedmiot w dwóch językach, filtrowany i sortowany, z premiami, wymaganiami, właściwościami, przepisem, danymi kowalskimi i obrazkiem. Pliki gry są tylko odczytywane.</translation>
    </message>
    <message>
        <source>La&amp;yout</source>
        <translation>&amp;Układ</translation>
    </message>
    <message>
        <source>Version “%1” (read-only)</source>
        <translation>Wersja „%1” (tylko do odczytu)</translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>Can&apos;t write file &quot;%1&quot;: %2.</source>
        <translation>Nie można zapisać pliku „%1”: %2.</translation>
    </message>
    <message>
        <source>Can&apos;t write a file: the file name is empty.</source>
        <translation>Nie można zapisać pliku: nazwa pliku jest pusta.</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>to jest folder</translation>
    </message>
    <message>
        <source>it is a game file</source>
        <translation>to jest plik gry</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Can&apos;t save the settings.</source>
        <translation>Nie można zapisać ustawień.</translation>
    </message>
    <message>
        <source>Can&apos;t save the settings to file &quot;%1&quot;.</source>
        <translation>Nie można zapisać ustawień w pliku „%1”.</translation>
    </message>
</context>
<context>
    <name>RecentFilesMenu</name>
    <message>
        <source>Open &amp;Recent</source>
        <translation>Ostatnio &amp;używane</translation>
    </message>
    <message>
        <source>&amp;Clear list</source>
        <translation>&amp;Wyczyść listę</translation>
    </message>
</context>
<context>
    <name>RecordFile</name>
    <message>
        <source>Not a regular file</source>
        <translation>To nie jest zwykły plik</translation>
    </message>
    <message>
        <source>Can&apos;t open file &quot;%1&quot;.</source>
        <translation>Nie można otworzyć pliku „%1”.</translation>
    </message>
    <message>
        <source>Can&apos;t open file &quot;%1&quot;: %2</source>
        <translation>Nie można otworzyć pliku „%1”: %2</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Nieznany błąd</translation>
    </message>
    <message>
        <source>Can&apos;t read file &quot;%1&quot;: %2</source>
        <translation>Nie można odczytać pliku „%1”: %2</translation>
    </message>
    <message>
        <source>no recipes file beside &quot;%1&quot;: recipes are not shown</source>
        <translation>brak pliku przepisów obok „%1”: przepisy nie są pokazywane</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; ends with %2 bytes that make no whole record; they were left out.</source>
        <translation>Plik „%1” kończy się %2 bajtami, które nie tworzą pełnego rekordu; pominięto je.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a whole number of item records (%2 bytes left over).</source>
        <translation>„%1” nie jest całkowitą liczbą rekordów przedmiotów (zostaje %2 bajtów).</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Can&apos;t process file &quot;%1&quot;!</source>
        <translation>Nie można przetworzyć pliku „%1”!</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unexpected error.</source>
        <translation>Nieoczekiwany błąd.</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Copy &amp;text</source>
        <translation>Kopiuj &amp;tekst</translation>
    </message>
    <message>
        <source>Select &amp;all</source>
        <translation>&amp;Zaznacz wszystko</translation>
    </message>
    <message>
        <source>Unsorted</source>
        <translation>Bez sortowania</translation>
    </message>
    <message>
        <source>Sort by name</source>
        <translation>Sortuj wg nazwy</translation>
    </message>
    <message>
        <source>Sort by bonus</source>
        <translation>Sortuj wg premii</translation>
    </message>
    <message>
        <source>Sort by requirement</source>
        <translation>Sortuj wg wymagań</translation>
    </message>
    <message>
        <source>Sort by property</source>
        <translation>Sortuj wg właściwości</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Siła</translation>
    </message>
    <message>
        <source>Endurance</source>
        <translation>Wytrzymałość</translation>
    </message>
    <message>
        <source>Wisdom</source>
        <translation>Mądrość</translation>
    </message>
    <message>
        <source>Luck</source>
        <translation>Szczęście</translation>
    </message>
    <message>
        <source>Magic power</source>
        <translation>Moc magiczna</translation>
    </message>
    <message>
        <source>Agility</source>
        <translation>Zręczność</translation>
    </message>
    <message>
        <source>Intellect</source>
        <translation>Intelekt</translation>
    </message>
    <message>
        <source>Sword</source>
        <translation>Miecz</translation>
    </message>
    <message>
        <source>Spear</source>
        <translation>Włócznia</translation>
    </message>
    <message>
        <source>Axe</source>
        <translation>Topór</translation>
    </message>
    <message>
        <source>Bow</source>
        <translation>Łuk</translation>
    </message>
    <message>
        <source>Dagger</source>
        <translation>Sztylet</translation>
    </message>
    <message>
        <source>Shield</source>
        <translation>Tarcza</translation>
    </message>
    <message>
        <source>Smithing</source>
        <translation>Kowalstwo</translation>
    </message>
    <message>
        <source>Picklocking</source>
        <translation>Otwieranie zamków</translation>
    </message>
    <message>
        <source>Healing</source>
        <translation>Leczenie</translation>
    </message>
    <message>
        <source>Mining</source>
        <translation>Górnictwo</translation>
    </message>
    <message>
        <source>Magic resist</source>
        <translation>Odporność na magię</translation>
    </message>
    <message>
        <source>Magic</source>
        <translation>Magia</translation>
    </message>
    <message>
        <source>Rune magic</source>
        <translation>Magia run</translation>
    </message>
    <message>
        <source>Fishing</source>
        <translation>Wędkarstwo</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Poziom</translation>
    </message>
    <message>
        <source>Speciality</source>
        <translation>Specjalizacja</translation>
    </message>
    <message>
        <source>Attack</source>
        <translation>Atak</translation>
    </message>
    <message>
        <source>Defense</source>
        <translation>Obrona</translation>
    </message>
    <message>
        <source>Attack length</source>
        <translation>Zasięg ataku</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Waga</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Cena</translation>
    </message>
    <message>
        <source>Price in credits</source>
        <translation>Cena w kredytach</translation>
    </message>
    <message>
        <source>Picture ID</source>
        <translation>Numer obrazka</translation>
    </message>
    <message>
        <source>Blacksmithing experience</source>
        <translation>Doświadczenie kowalskie</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Przedmioty</translation>
    </message>
    <message>
        <source>Items (alternate language)</source>
        <translation>Przedmioty (drugi język)</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Sortowanie</translation>
    </message>
    <message>
        <source>Sort by bonus type</source>
        <translation>Sortuj wg rodzaju premii</translation>
    </message>
    <message>
        <source>Sort by requirement type</source>
        <translation>Sortuj wg rodzaju wymagania</translation>
    </message>
    <message>
        <source>ASC</source>
        <translation>ROS</translation>
    </message>
    <message>
        <source>Ascending order</source>
        <translation>Kolejność rosnąca</translation>
    </message>
    <message>
        <source>Open item file</source>
        <translation>Otwórz plik przedmiotów</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtr</translation>
    </message>
    <message>
        <source>Show unnamed items</source>
        <translation>Pokaż bez nazwy</translation>
    </message>
    <message>
        <source>Alternate language</source>
        <translation>Drugi język</translation>
    </message>
    <message>
        <source> Requirements </source>
        <translation> Wymagania </translation>
    </message>
    <message>
        <source> Stat &amp;&amp; skill bonuses </source>
        <translation> Premie cech &amp;&amp; umiejętności </translation>
    </message>
    <message>
        <source> Properties </source>
        <translation> Właściwości </translation>
    </message>
    <message>
        <source> Description </source>
        <translation> Opis </translation>
    </message>
    <message>
        <source> Blacksmithing </source>
        <translation> Kowalstwo </translation>
    </message>
    <message>
        <source> Picture </source>
        <translation> Obrazek </translation>
    </message>
    <message>
        <source>Item picture</source>
        <translation>Obrazek przedmiotu</translation>
    </message>
    <message>
        <source>Written by the KV Item Viewer developers</source>
        <translation>Autorzy: twórcy KV Item Viewer</translation>
    </message>
    <message>
        <source>Comments are welcome through the project&apos;s issue tracker</source>
        <translation>Uwagi mile widziane w systemie zgłoszeń projektu</translation>
    </message>
    <message>
        <source>Developed in 2026</source>
        <translation>Powstał w 2026 roku</translation>
    </message>
    <message>
        <source>

A viewer for the item database of the online role-playing game Karvellan: every item in two languages, filtered and sorted, with its bonuses, requirements, properties, recipe, smithing data and picture. It only reads the game&apos;s files.

Thanks to the players and wiki editors who explained the game&apos;s item data.

Comments and suggestions are welcome through the project&apos;s issue tracker.</source>
        <translation>

Przeglądarka bazy przedmiotów gry RPG online Karvellan: każdy przedmiot w dwóch językach, filtrowany i sortowany, z premiami, wymaganiami, właściwościami, przepisem, danymi kowalskimi i obrazkiem. Pliki gry są tylko odczytywane.

Podziękowania dla graczy i redaktorów wiki, którzy objaśnili dane przedmiotów gry.

Uwagi i propozycje są mile widziane w systemie zgłoszeń projektu.</translation>
    </message>
</context>
<context>
    <name>TListBuildProgress</name>
    <message>
        <source>Reading the items file: %1 of %2 records</source>
        <translation>Czytanie pliku przedmiotów: %1 z %2 rekordów</translation>
    </message>
</context>
<context>
    <name>TreeCommand</name>
    <message>
        <source>--tree: &quot;%1&quot; is not an item number.</source>
        <translation>--tree: „%1” nie jest numerem przedmiotu.</translation>
    </message>
    <message>
        <source>--quantity: &quot;%1&quot; is not a quantity from 1 to %2.</source>
        <translation>--quantity: „%1” nie jest ilością od 1 do %2.</translation>
    </message>
</context>
<context>
    <name>UsedInPanel</name>
    <message>
        <source>Filter</source>
        <translation>Filtr</translation>
    </message>
</context>
<context>
    <name>VersionHistoryPanel</name>
    <message>
        <source>added</source>
        <translation>dodany</translation>
    </message>
    <message>
        <source>removed</source>
        <translation>usunięty</translation>
    </message>
    <message>
        <source>changed</source>
        <translation>zmieniony</translation>
    </message>
    <message>
        <source>Versions</source>
        <translation>Wersje</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Wersja</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Zmiana</translation>
    </message>
    <message>
        <source>Card of the chosen version</source>
        <translation>Karta wybranej wersji</translation>
    </message>
    <message>
        <source>Choose a version to see the card as it was then.</source>
        <translation>Wybierz wersję, aby zobaczyć kartę taką, jaka wtedy była.</translation>
    </message>
    <message>
        <source>No item is shown.</source>
        <translation>Nie pokazano przedmiotu.</translation>
    </message>
    <message>
        <source>No version of the game has been recorded yet.</source>
        <translation>Nie zapisano jeszcze żadnej wersji gry.</translation>
    </message>
    <message>
        <source>Item %1 is in no recorded version of the game.</source>
        <translation>Przedmiotu %1 nie ma w żadnej zapisanej wersji gry.</translation>
    </message>
    <message numerus="yes">
        <source>%1. %2: %Ln version(s) with changes, newest first.</source>
        <translation>
            <numerusform>%1. %2: %Ln wersja ze zmianami, od najnowszej.</numerusform>
            <numerusform>%1. %2: %Ln wersje ze zmianami, od najnowszej.</numerusform>
            <numerusform>%1. %2: %Ln wersji ze zmianami, od najnowszej.</numerusform>
        </translation>
    </message>
    <message>
        <source>Recorded %1</source>
        <translation>Zapisano %1</translation>
    </message>
    <message>
        <source>Item %1 is no record of version &quot;%2&quot;.</source>
        <translation>Przedmiot %1 nie jest rekordem wersji „%2”.</translation>
    </message>
    <message>
        <source>As it was in &quot;%1&quot;:

</source>
        <translation>Tak jak w „%1”:

</translation>
    </message>
</context>
<context>
    <name>VersionRecorder</name>
    <message>
        <source>&amp;History</source>
        <translation>&amp;Historia</translation>
    </message>
    <message>
        <source>&amp;Record versions</source>
        <translation>&amp;Zapisuj wersje</translation>
    </message>
    <message>
        <source>No version recorded: %1</source>
        <translation>Nie zapisano wersji: %1</translation>
    </message>
</context>
<context>
    <name>WorkspaceCard</name>
    <message>
        <source>Stat and skill bonuses</source>
        <translation>Premie cech i umiejętności</translation>
    </message>
    <message>
        <source>Requirements</source>
        <translation>Wymagania</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Właściwości</translation>
    </message>
    <message>
        <source>Blacksmithing</source>
        <translation>Kowalstwo</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Obrazek</translation>
    </message>
    <message>
        <source>Copy &amp;text</source>
        <translation>Kopiuj &amp;tekst</translation>
    </message>
    <message>
        <source>Select &amp;all</source>
        <translation>&amp;Zaznacz wszystko</translation>
    </message>
</context>
<context>
    <name>WorkspaceWindow</name>
    <message>
        <source>Columns…</source>
        <translation>Kolumny…</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Karta</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filtry</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Kolumny</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtr</translation>
    </message>
    <message>
        <source>Filter the columns</source>
        <translation>Filtruj kolumny</translation>
    </message>
    <message>
        <source>%1, version “%2” (read-only) — KV Item Viewer</source>
        <translation>%1, wersja „%2” (tylko do odczytu) — KV Item Viewer</translation>
    </message>
</context>
<context>
    <name>kv::CardClipboard</name>
    <message>
        <source>Stat &amp; skill bonuses</source>
        <translation>Premie cech i umiejętności</translation>
    </message>
    <message>
        <source>Requirements</source>
        <translation>Wymagania</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Właściwości</translation>
    </message>
    <message>
        <source>Blacksmithing</source>
        <translation>Kowalstwo</translation>
    </message>
</context>
<context>
    <name>kv::CardWords</name>
    <message>
        <source>Strength:</source>
        <translation>Siła:</translation>
    </message>
    <message>
        <source>Endurance:</source>
        <translation>Wytrzymałość:</translation>
    </message>
    <message>
        <source>Wisdom:</source>
        <translation>Mądrość:</translation>
    </message>
    <message>
        <source>Luck:</source>
        <translation>Szczęście:</translation>
    </message>
    <message>
        <source>Magic power:</source>
        <translation>Moc magiczna:</translation>
    </message>
    <message>
        <source>Agility:</source>
        <translation>Zręczność:</translation>
    </message>
    <message>
        <source>Intellect:</source>
        <translation>Intelekt:</translation>
    </message>
    <message>
        <source>Sword:</source>
        <translation>Miecz:</translation>
    </message>
    <message>
        <source>Spear:</source>
        <translation>Włócznia:</translation>
    </message>
    <message>
        <source>Axe:</source>
        <translation>Topór:</translation>
    </message>
    <message>
        <source>Bow:</source>
        <translation>Łuk:</translation>
    </message>
    <message>
        <source>Dagger:</source>
        <translation>Sztylet:</translation>
    </message>
    <message>
        <source>Shield:</source>
        <translation>Tarcza:</translation>
    </message>
    <message>
        <source>Smithing:</source>
        <translation>Kowalstwo:</translation>
    </message>
    <message>
        <source>Picklocking:</source>
        <translation>Otwieranie zamków:</translation>
    </message>
    <message>
        <source>Healing:</source>
        <translation>Leczenie:</translation>
    </message>
    <message>
        <source>Mining:</source>
        <translation>Górnictwo:</translation>
    </message>
    <message>
        <source>Magic resist:</source>
        <translation>Odporność na magię:</translation>
    </message>
    <message>
        <source>Magic:</source>
        <translation>Magia:</translation>
    </message>
    <message>
        <source>Rune magic:</source>
        <translation>Magia run:</translation>
    </message>
    <message>
        <source>Fishing:</source>
        <translation>Wędkarstwo:</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Poziom:</translation>
    </message>
    <message>
        <source>Speciality:</source>
        <translation>Specjalizacja:</translation>
    </message>
    <message>
        <source>Attack:</source>
        <translation>Atak:</translation>
    </message>
    <message>
        <source>Defense:</source>
        <translation>Obrona:</translation>
    </message>
    <message>
        <source>Attack length:</source>
        <translation>Zasięg ataku:</translation>
    </message>
    <message>
        <source>Weapon type:</source>
        <translation>Typ broni:</translation>
    </message>
    <message>
        <source>Ammo type:</source>
        <translation>Typ amunicji:</translation>
    </message>
    <message>
        <source>Special effect:</source>
        <translation>Efekt specjalny:</translation>
    </message>
    <message>
        <source>Rune stone:</source>
        <translation>Kamień runiczny:</translation>
    </message>
    <message>
        <source>Weight:</source>
        <translation>Waga:</translation>
    </message>
    <message>
        <source>Price:</source>
        <translation>Cena:</translation>
    </message>
    <message>
        <source>Item type:</source>
        <translation>Rodzaj przedmiotu:</translation>
    </message>
    <message>
        <source>Tool type:</source>
        <translation>Typ narzędzia:</translation>
    </message>
    <message>
        <source>Price in credits:</source>
        <translation>Cena w kredytach:</translation>
    </message>
    <message>
        <source>Picture ID:</source>
        <translation>Numer obrazka:</translation>
    </message>
    <message>
        <source>Ingredients:</source>
        <translation>Składniki:</translation>
    </message>
    <message>
        <source>Requirements:</source>
        <translation>Wymagania:</translation>
    </message>
    <message>
        <source>Experience:</source>
        <translation>Doświadczenie:</translation>
    </message>
    <message>
        <source>sword</source>
        <translation>miecz</translation>
    </message>
    <message>
        <source>spear</source>
        <translation>włócznia</translation>
    </message>
    <message>
        <source>axe</source>
        <translation>topór</translation>
    </message>
    <message>
        <source>bow</source>
        <translation>łuk</translation>
    </message>
    <message>
        <source>dagger</source>
        <translation>sztylet</translation>
    </message>
    <message>
        <source>shield</source>
        <translation>tarcza</translation>
    </message>
    <message>
        <source>other</source>
        <translation>inny</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>nieznany</translation>
    </message>
    <message>
        <source>arrows</source>
        <translation>strzały</translation>
    </message>
    <message>
        <source>bolts</source>
        <translation>bełty</translation>
    </message>
    <message>
        <source>smith</source>
        <translation>kowal</translation>
    </message>
    <message>
        <source>none</source>
        <translation>brak</translation>
    </message>
    <message>
        <source>legs</source>
        <translation>nogi</translation>
    </message>
    <message>
        <source>boots</source>
        <translation>buty</translation>
    </message>
    <message>
        <source>weapon</source>
        <translation>broń</translation>
    </message>
    <message>
        <source>ring/bracelet</source>
        <translation>pierścień/bransoleta</translation>
    </message>
    <message>
        <source>gloves</source>
        <translation>rękawice</translation>
    </message>
    <message>
        <source>armor</source>
        <translation>zbroja</translation>
    </message>
    <message>
        <source>helm</source>
        <translation>hełm</translation>
    </message>
    <message>
        <source>amulet</source>
        <translation>amulet</translation>
    </message>
    <message>
        <source>pickaxe</source>
        <translation>kilof</translation>
    </message>
    <message>
        <source>hammer</source>
        <translation>młot</translation>
    </message>
    <message>
        <source>fishing net</source>
        <translation>sieć rybacka</translation>
    </message>
    <message>
        <source>fire stone</source>
        <translation>kamień ognisty</translation>
    </message>
    <message>
        <source>woodaxe</source>
        <translation>siekiera</translation>
    </message>
    <message>
        <source>crystal pickaxe</source>
        <translation>kryształowy kilof</translation>
    </message>
    <message>
        <source>Twohanded</source>
        <translation>Dwuręczny</translation>
    </message>
    <message>
        <source>Training weapon</source>
        <translation>Broń treningowa</translation>
    </message>
    <message>
        <source>1/3 less mana cost</source>
        <translation>Koszt many mniejszy o 1/3</translation>
    </message>
    <message>
        <source>Burning weapon</source>
        <translation>Płonąca broń</translation>
    </message>
    <message>
        <source>Invisibility</source>
        <translation>Niewidzialność</translation>
    </message>
    <message>
        <source>Blessed amulet behaviour</source>
        <translation>Działa jak błogosławiony amulet</translation>
    </message>
    <message>
        <source>Tattoo</source>
        <translation>Tatuaż</translation>
    </message>
    <message>
        <source>Use without a target</source>
        <translation>Użycie bez celu</translation>
    </message>
    <message>
        <source>Use with a target</source>
        <translation>Użycie na cel</translation>
    </message>
    <message>
        <source>Nondropable item</source>
        <translation>Nie można go upuścić</translation>
    </message>
    <message>
        <source>Unique item</source>
        <translation>Przedmiot unikatowy</translation>
    </message>
    <message>
        <source> Transforms to &quot;%1&quot; after use</source>
        <translation> Po użyciu zmienia się w „%1”</translation>
    </message>
    <message>
        <source> Draft of &quot;%1&quot;</source>
        <translation> Plan dla „%1”</translation>
    </message>
    <message>
        <source>Unknown %1:</source>
        <translation>Nieznane %1:</translation>
    </message>
    <message>
        <source>+%1 HP when use</source>
        <translation>+%1 PŻ po użyciu</translation>
    </message>
    <message>
        <source>+%1 MP when use</source>
        <translation>+%1 PM po użyciu</translation>
    </message>
</context>
<context>
    <name>kv::Catalogue</name>
    <message numerus="yes">
        <source>%n item(s)</source>
        <translation>
            <numerusform>%n przedmiot</numerusform>
            <numerusform>%n przedmioty</numerusform>
            <numerusform>%n przedmiotów</numerusform>
        </translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(bez nazwy)</translation>
    </message>
    <message>
        <source>Karvellan items</source>
        <translation>Przedmioty gry Karvellan</translation>
    </message>
    <message>
        <source>Catalogue</source>
        <translation>Katalog</translation>
    </message>
    <message>
        <source>All items</source>
        <translation>Wszystkie przedmioty</translation>
    </message>
    <message>
        <source>Previous: %1</source>
        <translation>Poprzedni: %1</translation>
    </message>
    <message>
        <source>Next: %1</source>
        <translation>Następny: %1</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nazwa:</translation>
    </message>
    <message>
        <source>Alternate name:</source>
        <translation>Druga nazwa:</translation>
    </message>
    <message>
        <source>Stat &amp; skill bonuses</source>
        <translation>Premie cech i umiejętności</translation>
    </message>
    <message>
        <source>Requirements</source>
        <translation>Wymagania</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Właściwości</translation>
    </message>
    <message>
        <source>Blacksmithing</source>
        <translation>Kowalstwo</translation>
    </message>
    <message>
        <source>Used in</source>
        <translation>Użyte w</translation>
    </message>
    <message>
        <source>Nothing uses this item.</source>
        <translation>Ten przedmiot nie jest nigdzie używany.</translation>
    </message>
    <message>
        <source>Ingredient of</source>
        <translation>Składnik przepisu na</translation>
    </message>
    <message>
        <source>Component of</source>
        <translation>Składnik dla</translation>
    </message>
    <message>
        <source>Draft</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Transformed from</source>
        <translation>Powstaje z przemiany</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Znajdź</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nr</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Obraz</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Alternate name</source>
        <translation>Druga nazwa</translation>
    </message>
    <message>
        <source>Item type</source>
        <translation>Rodzaj</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Cena</translation>
    </message>
    <message>
        <source>Required level</source>
        <translation>Wym. poziom</translation>
    </message>
    <message>
        <source>No item has a page.</source>
        <translation>Żaden przedmiot nie ma strony.</translation>
    </message>
    <message>
        <source>The list is drawn by a script. Without scripts, %1 and follow the links to the next.</source>
        <translation>Listę rysuje skrypt. Bez skryptów %1 i przechodź dalej odnośnikami do kolejnych.</translation>
    </message>
    <message>
        <source>start at the first item</source>
        <translation>zacznij od pierwszego przedmiotu</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Poziom</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n item(s)</source>
        <translation>
            <numerusform>%1 z %n przedmiotu</numerusform>
            <numerusform>%1 z %n przedmiotów</numerusform>
            <numerusform>%1 z %n przedmiotów</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kv::ComparisonWords</name>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Name in the alternate language</source>
        <translation>Nazwa w drugim języku</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Opis</translation>
    </message>
    <message>
        <source>Description in the alternate language</source>
        <translation>Opis w drugim języku</translation>
    </message>
    <message>
        <source>Properties: Use without a target</source>
        <translation>Właściwości: Użycie bez celu</translation>
    </message>
    <message>
        <source>Properties: Transforms to … after use</source>
        <translation>Właściwości: Po użyciu zmienia się w …</translation>
    </message>
    <message>
        <source>Properties: Ammo type</source>
        <translation>Właściwości: Typ amunicji</translation>
    </message>
    <message>
        <source>Properties: Picture ID</source>
        <translation>Właściwości: Numer obrazka</translation>
    </message>
    <message>
        <source>Properties: Price</source>
        <translation>Właściwości: Cena</translation>
    </message>
    <message>
        <source>Properties: Attack length</source>
        <translation>Właściwości: Zasięg ataku</translation>
    </message>
    <message>
        <source>Properties: Item type</source>
        <translation>Właściwości: Rodzaj przedmiotu</translation>
    </message>
    <message>
        <source>Properties: Weight</source>
        <translation>Właściwości: Waga</translation>
    </message>
    <message>
        <source>Properties: Weapon type</source>
        <translation>Właściwości: Typ broni</translation>
    </message>
    <message>
        <source>Properties: Training weapon</source>
        <translation>Właściwości: Broń treningowa</translation>
    </message>
    <message>
        <source>Properties: Tool type</source>
        <translation>Właściwości: Typ narzędzia</translation>
    </message>
    <message>
        <source>Properties: Use with a target</source>
        <translation>Właściwości: Użycie na cel</translation>
    </message>
    <message>
        <source>Properties: Nondropable item</source>
        <translation>Właściwości: Nie można go upuścić</translation>
    </message>
    <message>
        <source>Properties: 1/3 less mana cost</source>
        <translation>Właściwości: Koszt many mniejszy o 1/3</translation>
    </message>
    <message>
        <source>Properties: HP when use</source>
        <translation>Właściwości: PŻ po użyciu</translation>
    </message>
    <message>
        <source>Properties: MP when use</source>
        <translation>Właściwości: PM po użyciu</translation>
    </message>
    <message>
        <source>Properties: Attack</source>
        <translation>Właściwości: Atak</translation>
    </message>
    <message>
        <source>Properties: Defense</source>
        <translation>Właściwości: Obrona</translation>
    </message>
    <message>
        <source>Properties: Twohanded</source>
        <translation>Właściwości: Dwuręczny</translation>
    </message>
    <message>
        <source>Properties: Rune stone</source>
        <translation>Właściwości: Kamień runiczny</translation>
    </message>
    <message>
        <source>Requirements: Strength</source>
        <translation>Wymagania: Siła</translation>
    </message>
    <message>
        <source>Requirements: Endurance</source>
        <translation>Wymagania: Wytrzymałość</translation>
    </message>
    <message>
        <source>Requirements: Wisdom</source>
        <translation>Wymagania: Mądrość</translation>
    </message>
    <message>
        <source>Requirements: Luck</source>
        <translation>Wymagania: Szczęście</translation>
    </message>
    <message>
        <source>Requirements: Magic power</source>
        <translation>Wymagania: Moc magiczna</translation>
    </message>
    <message>
        <source>Requirements: Agility</source>
        <translation>Wymagania: Zręczność</translation>
    </message>
    <message>
        <source>Requirements: Intellect</source>
        <translation>Wymagania: Intelekt</translation>
    </message>
    <message>
        <source>Bonuses: Strength</source>
        <translation>Premie: Siła</translation>
    </message>
    <message>
        <source>Bonuses: Endurance</source>
        <translation>Premie: Wytrzymałość</translation>
    </message>
    <message>
        <source>Bonuses: Wisdom</source>
        <translation>Premie: Mądrość</translation>
    </message>
    <message>
        <source>Bonuses: Luck</source>
        <translation>Premie: Szczęście</translation>
    </message>
    <message>
        <source>Bonuses: Magic power</source>
        <translation>Premie: Moc magiczna</translation>
    </message>
    <message>
        <source>Bonuses: Agility</source>
        <translation>Premie: Zręczność</translation>
    </message>
    <message>
        <source>Bonuses: Intellect</source>
        <translation>Premie: Intelekt</translation>
    </message>
    <message>
        <source>Bonuses: Sword</source>
        <translation>Premie: Miecz</translation>
    </message>
    <message>
        <source>Bonuses: Spear</source>
        <translation>Premie: Włócznia</translation>
    </message>
    <message>
        <source>Bonuses: Axe</source>
        <translation>Premie: Topór</translation>
    </message>
    <message>
        <source>Bonuses: Bow</source>
        <translation>Premie: Łuk</translation>
    </message>
    <message>
        <source>Bonuses: Dagger</source>
        <translation>Premie: Sztylet</translation>
    </message>
    <message>
        <source>Bonuses: Shield</source>
        <translation>Premie: Tarcza</translation>
    </message>
    <message>
        <source>Bonuses: Smithing</source>
        <translation>Premie: Kowalstwo</translation>
    </message>
    <message>
        <source>Bonuses: Picklocking</source>
        <translation>Premie: Otwieranie zamków</translation>
    </message>
    <message>
        <source>Bonuses: Healing</source>
        <translation>Premie: Leczenie</translation>
    </message>
    <message>
        <source>Bonuses: Mining</source>
        <translation>Premie: Górnictwo</translation>
    </message>
    <message>
        <source>Bonuses: Magic resist</source>
        <translation>Premie: Odporność na magię</translation>
    </message>
    <message>
        <source>Bonuses: Magic</source>
        <translation>Premie: Magia</translation>
    </message>
    <message>
        <source>Bonuses: Rune magic</source>
        <translation>Premie: Magia run</translation>
    </message>
    <message>
        <source>Bonuses: Fishing</source>
        <translation>Premie: Wędkarstwo</translation>
    </message>
    <message>
        <source>Properties: Unknown 01</source>
        <translation>Właściwości: Nieznane 01</translation>
    </message>
    <message>
        <source>Properties: Unknown 02</source>
        <translation>Właściwości: Nieznane 02</translation>
    </message>
    <message>
        <source>Properties: Unknown 03</source>
        <translation>Właściwości: Nieznane 03</translation>
    </message>
    <message>
        <source>Properties: Unknown 04</source>
        <translation>Właściwości: Nieznane 04</translation>
    </message>
    <message>
        <source>Blacksmithing: Draft of</source>
        <translation>Kowalstwo: Plan dla</translation>
    </message>
    <message>
        <source>Blacksmithing: the mark before Experience (&quot;!&quot; when not 1)</source>
        <translation>Kowalstwo: znak przed Doświadczeniem („!”, gdy nie 1)</translation>
    </message>
    <message>
        <source>Blacksmithing: Experience</source>
        <translation>Kowalstwo: Doświadczenie</translation>
    </message>
    <message>
        <source>Blacksmithing: component, slot 1</source>
        <translation>Kowalstwo: składnik, miejsce 1</translation>
    </message>
    <message>
        <source>Blacksmithing: component, slot 2</source>
        <translation>Kowalstwo: składnik, miejsce 2</translation>
    </message>
    <message>
        <source>Blacksmithing: component, slot 3</source>
        <translation>Kowalstwo: składnik, miejsce 3</translation>
    </message>
    <message>
        <source>Blacksmithing: component, slot 4</source>
        <translation>Kowalstwo: składnik, miejsce 4</translation>
    </message>
    <message>
        <source>Blacksmithing: components needed, slot 1</source>
        <translation>Kowalstwo: potrzebne składniki, miejsce 1</translation>
    </message>
    <message>
        <source>Blacksmithing: components needed, slot 2</source>
        <translation>Kowalstwo: potrzebne składniki, miejsce 2</translation>
    </message>
    <message>
        <source>Blacksmithing: components needed, slot 3</source>
        <translation>Kowalstwo: potrzebne składniki, miejsce 3</translation>
    </message>
    <message>
        <source>Blacksmithing: components needed, slot 4</source>
        <translation>Kowalstwo: potrzebne składniki, miejsce 4</translation>
    </message>
    <message>
        <source>Properties: Unknown 05</source>
        <translation>Właściwości: Nieznane 05</translation>
    </message>
    <message>
        <source>Properties: Special effect</source>
        <translation>Właściwości: Efekt specjalny</translation>
    </message>
    <message>
        <source>Requirements: Level</source>
        <translation>Wymagania: Poziom</translation>
    </message>
    <message>
        <source>Requirements: Speciality</source>
        <translation>Wymagania: Specjalizacja</translation>
    </message>
    <message>
        <source>Properties: Unique item</source>
        <translation>Właściwości: Przedmiot unikatowy</translation>
    </message>
    <message>
        <source>Properties: Price in credits</source>
        <translation>Właściwości: Cena w kredytach</translation>
    </message>
    <message>
        <source>Properties: Unknown 06</source>
        <translation>Właściwości: Nieznane 06</translation>
    </message>
    <message>
        <source>Properties: Unknown 07</source>
        <translation>Właściwości: Nieznane 07</translation>
    </message>
    <message>
        <source>Properties: Unknown 08</source>
        <translation>Właściwości: Nieznane 08</translation>
    </message>
    <message>
        <source>Properties: Unknown 09</source>
        <translation>Właściwości: Nieznane 09</translation>
    </message>
    <message>
        <source>Used in: Ingredient of (recipes)</source>
        <translation>Użyte w: Składnik przepisu na (przepisy)</translation>
    </message>
    <message>
        <source>Used in: Component of</source>
        <translation>Użyte w: Składnik dla</translation>
    </message>
    <message>
        <source>Used in: Draft (the items that are drafts of it)</source>
        <translation>Użyte w: Plan (przedmioty, które są jego planami)</translation>
    </message>
    <message>
        <source>Used in: Transformed from</source>
        <translation>Użyte w: Powstaje z przemiany</translation>
    </message>
    <message>
        <source>Properties: the recipe&apos;s ingredients</source>
        <translation>Właściwości: składniki przepisu</translation>
    </message>
</context>
<context>
    <name>kv::CraftingWords</name>
    <message>
        <source>#%1 (not in the file)</source>
        <translation>#%1 (nie ma w pliku)</translation>
    </message>
    <message>
        <source> (cycle)</source>
        <translation> (cykl)</translation>
    </message>
    <message>
        <source> (deeper)</source>
        <translation> (głębiej)</translation>
    </message>
    <message>
        <source> (plan)</source>
        <translation> (plan)</translation>
    </message>
    <message>
        <source>Draft %1</source>
        <translation>Plan %1</translation>
    </message>
    <message>
        <source>cycle</source>
        <translation>cykl</translation>
    </message>
    <message>
        <source>deeper</source>
        <translation>głębiej</translation>
    </message>
    <message>
        <source>count unknown</source>
        <translation>liczba nieznana</translation>
    </message>
    <message>
        <source>Components</source>
        <translation>Składniki</translation>
    </message>
    <message>
        <source>Draft</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Recipe</source>
        <translation>Przepis</translation>
    </message>
    <message>
        <source>more than %1</source>
        <translation>więcej niż %1</translation>
    </message>
    <message>
        <source>quantity not recorded</source>
        <translation>ilość niepodana</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>nieznana</translation>
    </message>
    <message>
        <source> (the file says %1)</source>
        <translation> (w pliku: %1)</translation>
    </message>
    <message>
        <source>(the tree is cut at %1 items; &quot;deeper&quot; marks where)</source>
        <translation>(drzewo jest przycięte na %1 przedmiotach; „głębiej” oznacza miejsca cięcia)</translation>
    </message>
    <message>
        <source>Totals for %1</source>
        <translation>Sumy dla %1</translation>
    </message>
    <message>
        <source>Plans</source>
        <translation>Plany</translation>
    </message>
</context>
<context>
    <name>kv::ItemQuery</name>
    <message>
        <source>Unknown field &quot;%1&quot;</source>
        <translation>Nieznane pole „%1”</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a term</source>
        <translation>„%1” nie jest warunkiem</translation>
    </message>
    <message>
        <source>No history store to answer &quot;%1&quot;</source>
        <translation>Brak magazynu historii, który odpowiedziałby na „%1”</translation>
    </message>
    <message>
        <source>%1 (term %2)</source>
        <translation>%1 (warunek %2)</translation>
    </message>
</context>
</TS>
