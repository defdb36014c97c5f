"use strict";
// The index: the rows of assets/items.js, narrowed as a search is typed in
// the viewer's find language (KvQuery; the search is kept in the page's
// address, ?q=, so it can be linked; a search naming fields loads
// assets/records.js the first time) and sorted by the column whose header
// is clicked.
//
// Only the rows on screen, and a margin around them, are in the page. Every
// row has one height and each column its width, set by the stylesheet; the
// body has the whole list's height and is contained, so what changes in it
// lays out nothing else, and the rows drawn start where the body's top
// padding ends. (A transform on each row costs several times more to style
// than the one padding.) The row elements are made once and reused as the
// page scrolls: a row that leaves the screen moves to the other end and is
// given its new item's texts. Scrolling is drawn once a frame, and the page
// is measured only when the window's size changes.
(function () {
    var table = document.getElementById("items");
    var body = table.tBodies[0];
    var input = document.getElementById("find");
    var count = document.getElementById("count");
    var errorBox = document.getElementById("query-error");
    var total = KV_ITEMS.length;
    // Rows drawn beyond each edge of the screen: the next Tab stop is there.
    var margin = 6;

    var NUMBER = 0, NAME = 1, ALTERNATE = 2, FOLDED_NAME = 3, FOLDED_ALTERNATE = 4,
        TYPE = 5, PRICE = 6, LEVEL = 7, PICTURE = 8, NAME_ORDER = 9, ALTERNATE_ORDER = 10;
    var numericColumn = { number: NUMBER, type: TYPE, price: PRICE, level: LEVEL };

    // Every text comes from KV_TEXTS, in the page's language.
    var plurals = new Intl.PluralRules(document.documentElement.lang);
    function pluralForm(forms, n) {
        return forms[plurals.select(n)] || forms.other;
    }
    function itemsText(n) {
        return pluralForm(KV_TEXTS.items, n).replace("%1", String(n));
    }
    // The labels the stylesheet puts before a row's price and level on a
    // narrow screen, as CSS strings.
    function cssString(text) {
        return "\"" + text.replace(/[\\"]/g, "\\$&").replace(/\n/g, "\\a ") + "\"";
    }
    table.style.setProperty("--price-label", cssString(KV_TEXTS.priceLabel));
    table.style.setProperty("--level-label", cssString(KV_TEXTS.levelLabel));

    // Row positions in the order of a column, made once, when first asked
    // for (or while the page waits for the user).
    var orders = {};
    function ascendingOrder(key) {
        if (orders[key]) {
            return orders[key];
        }
        var order = new Int32Array(total);
        var i;
        if (key === "name" || key === "alternate") {
            // Their places come with the data, from the viewer's name order.
            var column = key === "name" ? NAME_ORDER : ALTERNATE_ORDER;
            for (i = 0; i < total; i++) {
                order[KV_ITEMS[i][column]] = i;
            }
        } else if (numericColumn[key] === NUMBER) {
            for (i = 0; i < total; i++) {
                order[i] = i;
            }
        } else {
            // The other columns are 16-bit: counted by value, then placed in
            // row order within a value, so ties keep the number order.
            var field = numericColumn[key];
            var starts = new Int32Array(65537);
            for (i = 0; i < total; i++) {
                starts[KV_ITEMS[i][field] + 32768 + 1]++;
            }
            for (i = 1; i < starts.length; i++) {
                starts[i] += starts[i - 1];
            }
            for (i = 0; i < total; i++) {
                order[starts[KV_ITEMS[i][field] + 32768]++] = i;
            }
        }
        orders[key] = order;
        return order;
    }

    // Each direction of each column, kept: a second click costs no work.
    var sorted = {};
    function sortedRows(key, ascending) {
        var order = ascendingOrder(key);
        if (ascending) {
            return order;
        }
        var kept = sorted[key];
        if (kept) {
            return kept;
        }
        var reversed = new Int32Array(total);
        // Reversed, except that rows without the name stay last.
        var named = total;
        if (key === "name" || key === "alternate") {
            var text = key === "name" ? NAME : ALTERNATE;
            while (named > 0 && KV_ITEMS[order[named - 1]][text] === "") {
                named--;
            }
        }
        for (var i = 0; i < named; i++) {
            reversed[i] = order[named - 1 - i];
        }
        reversed.set(order.subarray(named), named);
        sorted[key] = reversed;
        return reversed;
    }

    // A folded name the data leaves out (0) is its name in lower case: a
    // name of ASCII letters, as most are.
    var foldsDone = false;
    function completeFolds() {
        if (foldsDone) {
            return;
        }
        foldsDone = true;
        for (var i = 0; i < total; i++) {
            var item = KV_ITEMS[i];
            if (item[FOLDED_NAME] === 0) {
                item[FOLDED_NAME] = item[NAME].toLowerCase();
            }
            if (item[FOLDED_ALTERNATE] === 0) {
                item[FOLDED_ALTERNATE] = item[ALTERNATE].toLowerCase();
            }
        }
    }

    var sortKey = "number";
    var ascending = true;
    var query = KvQuery.parse("");
    var records = null; // KV_RECORDS made ready, once a search needs it
    var loadingRecords = false;

    // The fields of every row come in a script of their own, loaded at the
    // first search that names one: most visits never need them.
    function loadRecords() {
        if (loadingRecords) {
            return;
        }
        loadingRecords = true;
        table.setAttribute("aria-busy", "true");
        var script = document.createElement("script");
        script.src = "assets/records.js";
        script.onload = function () {
            var scrollTop = window.scrollY;
            records = KvQuery.records(KV_RECORDS, total);
            table.removeAttribute("aria-busy");
            narrow();
            draw(scrollTop);
        };
        document.head.appendChild(script);
    }
    var shown = ascendingOrder("number"); // the rows the search leaves, in order

    function narrow() {
        var order = sortedRows(sortKey, ascending);
        var everything = query.terms.length === 0;
        if (everything) {
            shown = order;
        } else if (query.needsRecords && records === null) {
            // The rows stay as they were until the fields are there.
            loadRecords();
            return;
        } else {
            completeFolds();
            var kept = new Int32Array(total);
            var n = 0;
            var i, row;
            if (query.terms.length === 1 && query.terms[0].kind === "name") {
                // The usual search, a word typed: the test at hand.
                var name = query.terms[0].name;
                for (i = 0; i < total; i++) {
                    row = order[i];
                    var item = KV_ITEMS[row];
                    if (KvFind.finds(name, item[NUMBER], item[FOLDED_NAME], item[FOLDED_ALTERNATE])) {
                        kept[n++] = row;
                    }
                }
            } else {
                for (i = 0; i < total; i++) {
                    row = order[i];
                    if (KvQuery.holds(query, KV_ITEMS[row], row, records)) {
                        kept[n++] = row;
                    }
                }
            }
            shown = kept.subarray(0, n);
        }
        count.textContent = everything ? itemsText(total)
                                       : pluralForm(KV_TEXTS.itemsFound, total).replace(/%([12])/g, function (all, n) {
                                           return String(n === "1" ? shown.length : total);
                                       });
        table.setAttribute("aria-rowcount", String(shown.length + 1));
        body.style.height = (shown.length * rowHeight) + "px";
    }

    // Said beside the box, and to screen readers as the box's description.
    function showError() {
        var text = KvQuery.errorText(query);
        errorBox.textContent = text;
        if (text === "") {
            input.removeAttribute("aria-invalid");
            input.removeAttribute("aria-describedby");
        } else {
            input.setAttribute("aria-invalid", "true");
            input.setAttribute("aria-describedby", "query-error");
        }
    }

    // The table's own semantics go with the table layout the rows leave, so
    // screen readers are told them.
    table.classList.add("drawn");
    table.setAttribute("role", "table");
    table.tHead.setAttribute("role", "rowgroup");
    body.setAttribute("role", "rowgroup");
    var headerRow = table.tHead.rows[0];
    headerRow.setAttribute("role", "row");
    headerRow.setAttribute("aria-rowindex", "1");
    Array.prototype.forEach.call(headerRow.cells, function (header) {
        header.setAttribute("role", "columnheader");
    });
    body.textContent = "";

    // A row element: its cells and their parts, made once. Each text that
    // may be the row's link is an <a>, a link only while it has an href.
    function makeRow() {
        var row = document.createElement("tr");
        row.setAttribute("role", "row");
        var parts = { row: row, item: null, position: -1 };
        function cell(className) {
            var td = document.createElement("td");
            td.className = className;
            td.setAttribute("role", "cell");
            row.appendChild(td);
            return td;
        }
        function linkIn(td) {
            var a = document.createElement("a");
            td.appendChild(a);
            return a;
        }
        parts.number = linkIn(cell("number"));
        parts.pictureCell = cell("picture");
        parts.img = null;
        var nameCell = cell("name");
        parts.name = linkIn(nameCell);
        var alternateCell = cell("alternate");
        parts.alternate = linkIn(alternateCell);
        // The game's texts are marked with their languages, when known.
        if (KV_LANGUAGES) {
            nameCell.lang = KV_LANGUAGES[0];
            alternateCell.lang = KV_LANGUAGES[1];
        }
        parts.type = cell("type");
        parts.price = cell("number price");
        parts.level = cell("number level");
        return parts;
    }

    // The pictures' elements, loaded once and moved from row to row: a
    // picture's element shown again costs no loading.
    var freeImages = {};
    function pictureImage(picture) {
        var free = freeImages[picture] || (freeImages[picture] = []);
        if (free.length > 0) {
            return free.pop();
        }
        var size = KV_PICTURES[picture];
        var img = document.createElement("img");
        img.className = "picture";
        img.decoding = "async";
        img.width = size[0];
        img.height = size[1];
        img.srcset = "pictures/" + picture + ".png 1x, pictures/" + picture + "@2x.png 2x";
        img.src = "pictures/" + picture + ".png";
        img.kvPicture = picture;
        return img;
    }

    function setLink(a, text, href) {
        a.textContent = text;
        if (href) {
            a.href = href;
        } else if (a.hasAttribute("href")) {
            a.removeAttribute("href");
        }
    }

    // The row shows the item at `position` of the rows shown.
    function fill(parts, position) {
        var item = KV_ITEMS[shown[position]];
        if (parts.position !== position) {
            parts.position = position;
            parts.row.setAttribute("aria-rowindex", String(position + 2));
        }
        if (parts.item === item) {
            return;
        }
        parts.item = item;
        var name = item[NAME], alternate = item[ALTERNATE];
        var page = "items/" + item[NUMBER] + ".html";
        // One link a row, on the first text it has: fewer stops for the keyboard.
        setLink(parts.number, String(item[NUMBER]), name === "" && alternate === "" ? page : null);
        setLink(parts.name, name, name !== "" ? page : null);
        setLink(parts.alternate, alternate, name === "" && alternate !== "" ? page : null);
        var className = name === "" && alternate !== "" ? "alternate-only" : "";
        if (parts.row.className !== className) {
            parts.row.className = className;
        }
        var picture = item[PICTURE];
        var img = parts.img;
        if ((img ? img.kvPicture : -1) !== picture) {
            if (img) {
                parts.pictureCell.removeChild(img);
                freeImages[img.kvPicture].push(img);
            }
            img = parts.img = picture >= 0 ? pictureImage(picture) : null;
            if (img) {
                parts.pictureCell.appendChild(img);
            }
        }
        if (img) {
            img.alt = name || alternate || KV_TEXTS.noName;
            if (KV_LANGUAGES) {
                if (name !== "" || alternate !== "") {
                    img.lang = KV_LANGUAGES[name !== "" ? 0 : 1]; // of its alt text
                } else {
                    img.removeAttribute("lang");
                }
            }
        }
        parts.type.textContent = KV_TYPES[item[TYPE]];
        parts.price.textContent = String(item[PRICE]);
        parts.level.textContent = String(item[LEVEL]);
    }

    var rowHeight = 0;
    var bodyTop = 0;  // the body's top, from the page's top
    var rows = [];    // the row elements, in the page's order
    var first = 0;    // the position the first of them shows

    // The rows' height and the body's place: read once, and again when the
    // window's size changes (a narrow screen lays rows out in two lines).
    function measure() {
        if (rows.length === 0) {
            rows.push(makeRow());
            body.appendChild(rows[0].row);
        }
        // A row a search left empty is hidden: shown for the measure.
        var probe = rows[0].row;
        var hidden = probe.hidden;
        probe.hidden = false;
        rowHeight = probe.getBoundingClientRect().height;
        probe.hidden = hidden;
        bodyTop = body.getBoundingClientRect().top + window.scrollY;
        var wanted = Math.ceil(window.innerHeight / rowHeight) + 2 * margin;
        var added = document.createDocumentFragment();
        while (rows.length < wanted) {
            var parts = makeRow();
            rows.push(parts);
            added.appendChild(parts.row);
        }
        body.appendChild(added);
    }

    // The first position the screen wants, with the margin.
    function wantedFirst(scrollTop) {
        var from = Math.floor((scrollTop - bodyTop) / rowHeight) - margin;
        return Math.max(0, Math.min(from, shown.length - rows.length));
    }

    // Draws the rows for the screen. Rows still wanted keep their place (a
    // focused link stays focused); those that left go to the other end, so
    // the page's order is the rows' order. A row whose item is the one it
    // shows (a search typed further often keeps the first rows) is left as
    // it is. `scrollTop` is the page's scroll position, read by the caller
    // before it changed anything: a read after a change would lay the page
    // out then and there.
    function draw(scrollTop) {
        var from = wantedFirst(scrollTop);
        var n = rows.length;
        var step = from - first;
        if (step > 0 && step < n) {
            var down = rows.splice(0, step);
            rows = rows.concat(down);
            down.forEach(function (parts) { body.appendChild(parts.row); });
        } else if (step < 0 && -step < n) {
            var up = rows.splice(n + step, -step);
            rows = up.concat(rows);
            var before = rows[-step].row;
            up.forEach(function (parts) { body.insertBefore(parts.row, before); });
        }
        first = from;
        body.style.paddingTop = (from * rowHeight) + "px";
        for (var i = 0; i < n; i++) {
            var parts = rows[i];
            var position = from + i;
            var wanted = position < shown.length;
            if (parts.row.hidden === wanted) {
                parts.row.hidden = !wanted;
            }
            if (wanted) {
                fill(parts, position);
            } else {
                parts.position = -1;
                parts.item = null;
            }
        }
    }

    var frameAsked = false;
    function scrolled() {
        if (!frameAsked) {
            frameAsked = true;
            requestAnimationFrame(function () {
                frameAsked = false;
                draw(window.scrollY);
            });
        }
    }

    function sortBy(key) {
        var scrollTop = window.scrollY;
        ascending = key === sortKey ? !ascending : true;
        sortKey = key;
        narrow();
        draw(scrollTop);
        showSort();
    }

    function showSort() {
        Array.prototype.forEach.call(headerRow.cells, function (header) {
            var button = header.querySelector("button[data-key]");
            if (button && button.dataset.key === sortKey) {
                header.setAttribute("aria-sort", ascending ? "ascending" : "descending");
            } else if (header.hasAttribute("aria-sort")) {
                header.removeAttribute("aria-sort");
            }
        });
    }

    // The address follows the search once typing pauses: changing it takes
    // longer than narrowing the rows, and no key should wait for it.
    var addressTimer = 0;
    function keepInAddress(typed) {
        clearTimeout(addressTimer);
        addressTimer = setTimeout(function () {
            try {
                history.replaceState(null, "", typed === "" ? location.pathname
                                                          : "?q=" + encodeURIComponent(typed));
            } catch (error) {
                // Some browsers keep file:// addresses as they are; the search still works.
            }
        }, 300);
    }

    function search(typed) {
        var scrollTop = window.scrollY;
        query = KvQuery.parse(typed);
        showError();
        narrow();
        draw(scrollTop);
    }

    table.tHead.addEventListener("click", function (event) {
        var button = event.target.closest("button[data-key]");
        if (button) {
            sortBy(button.dataset.key);
        }
    });
    input.addEventListener("input", function () {
        search(input.value);
        keepInAddress(input.value);
    });
    // Without the script the form asks for index.html?q=…; with it, the rows
    // are already narrowed.
    input.form.addEventListener("submit", function (event) {
        event.preventDefault();
    });
    window.addEventListener("scroll", scrolled, { passive: true });
    window.addEventListener("resize", function () {
        // The layout may have changed the rows' height (a narrow screen).
        var scrollTop = window.scrollY;
        measure();
        narrow();
        rows.forEach(function (parts) { parts.position = -1; });
        draw(scrollTop);
    });

    var linked = new URLSearchParams(location.search).get("q");
    if (linked !== null) {
        input.value = linked;
    }
    measure();
    query = KvQuery.parse(input.value);
    showError();
    narrow();
    draw(window.scrollY);
    showSort();
    // Ready: the first rows are painted and the search box takes keys.
    requestAnimationFrame(function () {
        var channel = new MessageChannel();
        channel.port1.onmessage = function () {
            performance.mark("kv-index-ready");
            // What the first search and the first sorts need, made while
            // the user looks at the page.
            setTimeout(function () {
                completeFolds();
                ["price", "type", "level", "name", "alternate"].forEach(ascendingOrder);
            }, 0);
        };
        channel.port2.postMessage(0);
    });
})();
