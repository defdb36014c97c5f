"use strict";
// The index: the rows of assets/items.js, narrowed as a search is typed in
// the viewer's find language (KvQuery; the search is kept in the page's
// address, ?q=, so it can be linked; a search naming fields loads
// assets/records.js the first time) and sorted
// by the column whose header is clicked. Only the rows on screen, and a
// margin around them, are in the page; the others are drawn as the page
// scrolls, so tens of thousands of items cost no more than a screenful.
(function () {
    var table = document.getElementById("items");
    var body = table.tBodies[0];
    var input = document.getElementById("find");
    var count = document.getElementById("count");
    var errorBox = document.getElementById("query-error");
    var total = KV_ITEMS.length;
    // Rows drawn beyond each edge of the screen.
    var margin = 10;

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

    // Row positions in the order of a column, made when first asked for.
    var orders = {};
    function ascendingOrder(key) {
        if (orders[key]) {
            return orders[key];
        }
        var order = new Int32Array(total);
        if (key === "name" || key === "alternate") {
            // Their places come with the data, from the viewer's name order.
            var column = key === "name" ? NAME_ORDER : ALTERNATE_ORDER;
            for (var i = 0; i < total; i++) {
                order[KV_ITEMS[i][column]] = i;
            }
        } else {
            // Rows are in number order, so ties keep it. The other columns
            // are 16-bit: value and row in one number, sorted as numbers
            // without a comparator (many times faster), exact in a double.
            var field = numericColumn[key];
            if (field === NUMBER) {
                for (var j = 0; j < total; j++) {
                    order[j] = j;
                }
            } else {
                var keys = new Float64Array(total);
                for (var k = 0; k < total; k++) {
                    keys[k] = (KV_ITEMS[k][field] + 32768) * total + k;
                }
                keys.sort();
                for (var m = 0; m < total; m++) {
                    order[m] = keys[m] % total;
                }
            }
        }
        orders[key] = order;
        return order;
    }

    function sortedRows(key, ascending) {
        var order = ascendingOrder(key);
        if (ascending) {
            return order;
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
            records = KvQuery.records(KV_RECORDS, total);
            table.removeAttribute("aria-busy");
            narrow();
            redraw();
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

    // Drawing: a spacer row above and one below stand for the rows not drawn.
    var before = document.createElement("tr");
    var after = document.createElement("tr");
    [before, after].forEach(function (spacer) {
        spacer.className = "spacer";
        spacer.setAttribute("aria-hidden", "true");
        var cell = document.createElement("td");
        cell.colSpan = 7;
        spacer.appendChild(cell);
    });
    var rowHeight = 0;
    var first = 0; // the first row drawn, in `shown`
    var end = 0;   // after the last

    function cell(row, className, text) {
        var td = document.createElement("td");
        if (className) {
            td.className = className;
        }
        if (text !== undefined) {
            td.textContent = text;
        }
        row.appendChild(td);
        return td;
    }

    function link(parent, number, text) {
        var a = document.createElement("a");
        a.href = "items/" + number + ".html";
        a.textContent = text;
        parent.appendChild(a);
    }

    function makeRow(position) {
        var item = KV_ITEMS[shown[position]];
        var row = document.createElement("tr");
        row.setAttribute("aria-rowindex", String(position + 2));
        var name = item[NAME], alternate = item[ALTERNATE];
        // One link a row, on the first text it has: fewer stops for the keyboard.
        var numberCell = cell(row, "number");
        if (name === "" && alternate === "") {
            link(numberCell, item[NUMBER], String(item[NUMBER]));
        } else {
            numberCell.textContent = String(item[NUMBER]);
        }
        var pictureCell = cell(row, "picture");
        var picture = item[PICTURE];
        var img = null;
        if (picture >= 0) {
            var size = KV_PICTURES[picture];
            img = document.createElement("img");
            img.className = "picture";
            img.decoding = "async";
            img.src = "pictures/" + picture + ".png";
            img.srcset = "pictures/" + picture + ".png 1x, pictures/" + picture + "@2x.png 2x";
            img.alt = name || alternate || KV_TEXTS.noName;
            img.width = size[0];
            img.height = size[1];
            pictureCell.appendChild(img);
        }
        var nameCell = cell(row, "name");
        // The game's texts are marked with their languages, when known.
        if (KV_LANGUAGES) {
            if (name !== "") {
                nameCell.lang = KV_LANGUAGES[0];
            }
            if (img && (name !== "" || alternate !== "")) {
                img.lang = KV_LANGUAGES[name !== "" ? 0 : 1]; // of its alt text
            }
        }
        if (name !== "") {
            link(nameCell, item[NUMBER], name);
        }
        var alternateCell = cell(row, "alternate");
        if (alternate !== "" && KV_LANGUAGES) {
            alternateCell.lang = KV_LANGUAGES[1];
        }
        if (alternate !== "") {
            if (name === "") {
                link(alternateCell, item[NUMBER], alternate);
            } else {
                alternateCell.textContent = alternate;
            }
        }
        cell(row, "type", KV_TYPES[item[TYPE]]);
        cell(row, "number price", String(item[PRICE]));
        cell(row, "number level", String(item[LEVEL]));
        return row;
    }

    function setSpacers() {
        before.firstChild.style.height = (first * rowHeight) + "px";
        after.firstChild.style.height = ((shown.length - end) * rowHeight) + "px";
        before.hidden = first === 0;
        after.hidden = end === shown.length;
    }

    // The rows that the screen shows now, with the margin.
    function wantedRange() {
        var top = body.getBoundingClientRect().top;
        var from = rowHeight > 0 ? Math.floor(-top / rowHeight) - margin : 0;
        var rows = rowHeight > 0 ? Math.ceil(window.innerHeight / rowHeight) + 2 * margin : 2 * margin;
        from = Math.max(0, Math.min(from, shown.length - rows));
        return [from, Math.min(shown.length, from + rows)];
    }

    // Everything drawn anew: after a search or a sort.
    function redraw() {
        body.textContent = "";
        first = 0;
        end = 0;
        body.appendChild(before);
        body.appendChild(after);
        if (rowHeight === 0 && shown.length > 0) {
            // Every row has the height of the first: the stylesheet keeps each to one line.
            var probe = makeRow(0);
            body.insertBefore(probe, after);
            rowHeight = probe.getBoundingClientRect().height;
            body.removeChild(probe);
        }
        scrolled();
    }

    // Keeps the rows still wanted where they are (a focused link stays
    // focused) and draws those that came into the range.
    function scrolled() {
        var range = wantedRange();
        var from = range[0], to = range[1];
        if (from === first && to === end) {
            return;
        }
        if (from >= end || to <= first) {
            while (before.nextSibling !== after) {
                body.removeChild(before.nextSibling);
            }
            first = end = from;
        }
        for (; first < from; first++) {
            body.removeChild(before.nextSibling);
        }
        for (; end > to; end--) {
            body.removeChild(after.previousSibling);
        }
        if (from < first) {
            var top = document.createDocumentFragment();
            for (var i = from; i < first; i++) {
                top.appendChild(makeRow(i));
            }
            body.insertBefore(top, before.nextSibling);
            first = from;
        }
        if (to > end) {
            var bottom = document.createDocumentFragment();
            for (var j = end; j < to; j++) {
                bottom.appendChild(makeRow(j));
            }
            body.insertBefore(bottom, after);
            end = to;
        }
        setSpacers();
    }

    function sortBy(key) {
        ascending = key === sortKey ? !ascending : true;
        sortKey = key;
        narrow();
        redraw();
        showSort();
    }

    function showSort() {
        Array.prototype.forEach.call(table.tHead.querySelectorAll("th"), function (header) {
            var button = header.querySelector("button[data-key]");
            if (button && button.dataset.key === sortKey) {
                header.setAttribute("aria-sort", ascending ? "ascending" : "descending");
            } else {
                header.removeAttribute("aria-sort");
            }
        });
    }

    function keepInAddress(typed) {
        try {
            history.replaceState(null, "", typed === "" ? location.pathname
                                                      : "?q=" + encodeURIComponent(typed));
        } catch (error) {
            // Some browsers keep file:// addresses as they are; the search still works.
        }
    }

    function search(typed) {
        query = KvQuery.parse(typed);
        showError();
        narrow();
        redraw();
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
        rowHeight = 0;
        redraw();
    });

    var linked = new URLSearchParams(location.search).get("q");
    if (linked !== null) {
        input.value = linked;
    }
    query = KvQuery.parse(input.value);
    showError();
    narrow();
    redraw();
    showSort();
    // Ready: the first rows are laid out and the search box takes keys.
    document.body.getBoundingClientRect();
    performance.mark("kv-index-ready");
    // What the first search and the first sorts need, made while the user
    // looks at the page.
    setTimeout(function () {
        completeFolds();
        ["price", "type", "level"].forEach(ascendingOrder);
    }, 0);
})();
