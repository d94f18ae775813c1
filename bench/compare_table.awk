# Turns the measurements of bench/compare (bench/compare.tsv) into the
# markdown of bench/results.md: one row per method and kind of data with the
# median time of each extractor, the ratios of tqunzip to each peer and to
# the fastest peer, and the peak memory of each; then the peers left out of
# a method and one summary line per method. Methods that no peer decodes
# (reduced) are set against the fastest peer on the same data imploded.
# With -v plot_data=FILE it also writes one line per archive for
# compare_plot.gp: method, kind, then the median ms and the peak MiB of
# each extractor, "-" where a peer is left out.
#
# The TSV's columns: method, kind, archive bytes, extractor, run (0 is the
# checking run under GNU time), ms, peak KiB, status ("ok", "exit N",
# "wrong output"). The first extractor is the one compared with the others.
BEGIN { FS = "\t" }

NR == 1 { next }

{
    method = $1; kind = $2; extractor = $4
    if (!(method in method_seen)) { method_seen[method] = 1; methods[++method_count] = method }
    if (!(kind in kind_seen)) { kind_seen[kind] = 1; kinds[++kind_count] = kind }
    if (!(extractor in extractor_seen)) { extractor_seen[extractor] = 1; extractors[++extractor_count] = extractor }
    archive_bytes[method, kind] = $3
    if ($5 == 0) {
        peak[method, kind, extractor] = $7
        status[method, kind, extractor] = $8
        if ($8 != "ok") left_out[method, extractor] = 1
    } else {
        times[method, kind, extractor, ++time_count[method, kind, extractor]] = $6
    }
}

function middle(values, n,    i, j, value, sorted) {
    for (i = 1; i <= n; i++) {
        value = values[i]
        for (j = i - 1; j >= 1 && sorted[j] > value; j--) sorted[j + 1] = sorted[j]
        sorted[j + 1] = value
    }
    return n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
}

function label(method) {
    if (method == "shrink") return "shrunk"
    if (method ~ /^reduce[1-4]$/) return "reduced " substr(method, 7)
    if (method ~ /^implode[0-9]$/) return "imploded " substr(method, 8)
    return method
}

function median(method, kind, extractor,    n, i, values) {
    n = time_count[method, kind, extractor]
    for (i = 1; i <= n; i++) values[i] = times[method, kind, extractor, i] + 0
    return middle(values, n)
}

function takes_part(method, extractor) { return !((method, extractor) in left_out) }

# The smallest median of the peers on METHOD and KIND, 0 when none takes part.
function best_peer(method, kind,    best, x, t) {
    best = 0
    for (x = 2; x <= extractor_count; x++) {
        if (!takes_part(method, extractors[x])) continue
        t = median(method, kind, extractors[x])
        if (best == 0 || t < best) best = t
    }
    return best
}

function best_peer_imploded(kind,    best, m, t) {
    best = 0
    for (m = 1; m <= method_count; m++) {
        if (methods[m] !~ /^implode/) continue
        t = best_peer(methods[m], kind)
        if (t > 0 && (best == 0 || t < best)) best = t
    }
    return best
}

function ratio(a, b) { return b > 0 ? sprintf("%.2f", a / b) : "-" }

function put(text) { cells[row, ++column] = text; if (length(text) > width[column]) width[column] = length(text) }

function new_row() { row++; column = 0 }

function dashes(n,    text) {
    while (length(text) < n) text = text "-"
    return text
}

function print_table(    r, c, line, rule) {
    for (r = 0; r <= row; r++) {
        line = "|"
        rule = "|"
        for (c = 1; c <= width_count; c++) {
            line = line sprintf(" %-" width[c] "s |", cells[r, c])
            rule = rule " " dashes(width[c]) " |"
        }
        print line
        if (r == 0) print rule
    }
}

function headers(    x) {
    row = 0; column = 0
    put("method"); put("data"); put("archive MiB")
    for (x = 1; x <= extractor_count; x++) put(extractors[x] " ms")
    for (x = 2; x <= extractor_count; x++) put(tq "/" extractors[x])
    put(tq "/best peer"); put(tq "/best peer imploded")
    for (x = 1; x <= extractor_count; x++) put(extractors[x] " KiB")
    width_count = column
}

# Why EXTRACTOR is left out of METHOD: its status on each kind where it
# failed, or one status when it failed the same way on every kind.
function why_left_out(method, extractor,    k, failed, same, text, st) {
    same = status[method, kinds[1], extractor]
    for (k = 1; k <= kind_count; k++) {
        st = status[method, kinds[k], extractor]
        if (st != same) same = ""
        if (st == "ok") continue
        text = text (failed++ ? ", " : "") kinds[k] ": " st
    }
    return same != "" ? same " on every archive" : text
}

END {
    tq = extractors[1]
    headers()
    if (plot_data != "") {
        plot_line = "method\tkind"
        for (x = 1; x <= extractor_count; x++) plot_line = plot_line "\t" extractors[x]
        for (x = 1; x <= extractor_count; x++) plot_line = plot_line "\t" extractors[x]
        print plot_line > plot_data
    }
    for (m = 1; m <= method_count; m++) {
        method = methods[m]
        for (k = 1; k <= kind_count; k++) {
            kind = kinds[k]
            own = median(method, kind, tq)
            best = best_peer(method, kind)
            imploded = best == 0 ? best_peer_imploded(kind) : 0
            summary[m, k] = best > 0 ? own / best : (imploded > 0 ? own / imploded : 0)
            new_row()
            put(label(method)); put(kind); put(sprintf("%.1f", archive_bytes[method, kind] / 1048576))
            plot_line = label(method) "\t" kind
            for (x = 1; x <= extractor_count; x++) {
                shown = takes_part(method, extractors[x])
                put(shown ? sprintf("%.1f", median(method, kind, extractors[x])) : "-")
                plot_line = plot_line "\t" (shown ? sprintf("%.1f", median(method, kind, extractors[x])) : "-")
            }
            for (x = 2; x <= extractor_count; x++)
                put(takes_part(method, extractors[x]) ? ratio(own, median(method, kind, extractors[x])) : "-")
            put(ratio(own, best)); put(ratio(own, imploded))
            for (x = 1; x <= extractor_count; x++) {
                shown = takes_part(method, extractors[x])
                put(shown ? peak[method, kind, extractors[x]] : "-")
                plot_line = plot_line "\t" (shown ? sprintf("%.1f", peak[method, kind, extractors[x]] / 1024) : "-")
            }
            if (plot_data != "") print plot_line > plot_data
        }
    }
    print_table()

    print ""
    for (m = 1; m <= method_count; m++)
        for (x = 2; x <= extractor_count; x++)
            if (!takes_part(methods[m], extractors[x]))
                print "- " extractors[x] " is left out of " label(methods[m]) ": " why_left_out(methods[m], extractors[x]) "."

    print ""
    print "Median over the kinds of data of " tq " / best peer:"
    print ""
    for (m = 1; m <= method_count; m++) {
        for (k = 1; k <= kind_count; k++) values[k] = summary[m, k]
        compared = best_peer(methods[m], kinds[1]) > 0 ? "" : " (no peer decodes it: against the best peer on the same data imploded)"
        print "- " label(methods[m]) ": " (values[1] > 0 ? sprintf("%.2f", middle(values, kind_count)) : "-") compared
    }
}
