# Draws the medians of bench/compare as grouped bars, one group per archive
# and one bar per extractor: the median extraction time above, the peak
# resident memory below. A peer left out of a method has no bar there.
#
#   gnuplot -e "data='PLOT.tsv'; out='compare.png'; extractors=3" bench/compare_plot.gp
#
# PLOT.tsv comes from compare_table.awk: a header line, then per archive the
# method, the kind of data, the median ms of each extractor and the peak MiB
# of each, "-" where there is no value.
set terminal pngcairo size 1800,1100 font "sans,11"
set output out
set datafile separator "\t"
set datafile missing "-"
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.85 border -1
set key outside right top
set grid ytics
set xtics nomirror scale 0 font "sans,10"
set bmargin 4
set yrange [0:*]
archive(dummy) = strcol(1) . "\n" . strcol(2)

set multiplot layout 2,1 title "Extracting the same archives (lower is better)" font "sans,14"
set title "median wall time (no bar: the peer cannot extract that method)"
set ylabel "ms"
plot for [c = 3 : 2 + extractors] data using c:xtic(archive(0)) title columnhead(c)
set title "peak resident memory"
set ylabel "MiB"
plot for [c = 3 + extractors : 2 + 2 * extractors] data using c:xtic(archive(0)) title columnhead(c)
unset multiplot
