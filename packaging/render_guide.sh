#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the README as the trainer's guide, a web page, with a small page per
# section the start window's link buttons open (download.html, community.html)
# that forwards to its place in the guide; a desktop's xdg-open drops the
# "#section" part of a file address, so the buttons cannot open the guide at
# a section directly.
#   render_guide.sh <cmark-gfm program> <README.md> <folder>
# cmark-gfm with its table extension: plain CommonMark has no tables, and the
# README's tables (the hot keys among them) would read as rows of "|".
# Each heading gets the id a reader expects from the README on a forge: its
# text in lower case, blanks as "-", other punctuation left out.
set -eu
cmark_gfm=$1
readme=$2
folder=$3
mkdir -p "$folder"
page=$folder/README.html

{
  cat <<'HEAD'
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Veldaran3 trainer</title>
<style>
body { max-width: 52em; margin: 2em auto; padding: 0 1em; font-family: sans-serif; line-height: 1.5; }
pre, code { background: #f3f3f3; }
pre { padding: 0.6em; overflow-x: auto; }
table { border-collapse: collapse; }
th, td { border: 1px solid #ccc; padding: 0.2em 0.6em; }
img { max-width: 100%; }
</style>
</head>
<body>
HEAD
  "$cmark_gfm" --extension table --to html "$readme" | awk '
    /^<h[1-6]>.*<\/h[1-6]>$/ {
      level = substr($0, 3, 1)
      text = $0
      sub(/^<h[1-6]>/, "", text)
      sub(/<\/h[1-6]>$/, "", text)
      id = text
      gsub(/<[^>]*>/, "", id)
      gsub(/&[a-z]+;/, "", id)
      id = tolower(id)
      gsub(/[^a-z0-9 _-]/, "", id)
      gsub(/ /, "-", id)
      printf "<h%s id=\"%s\">%s</h%s>\n", level, id, text, level
      next
    }
    { print }'
  printf '</body>\n</html>\n'
} >"$page.new"
mv "$page.new" "$page"

for section in download community; do
  if ! grep -q "id=\"$section\"" "$page"; then
    echo "render_guide: the README has no section that makes the id \"$section\"" >&2
    exit 1
  fi
  cat >"$folder/$section.html" <<PAGE
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta http-equiv="refresh" content="0; url=README.html#$section">
<title>Veldaran3 trainer</title>
</head>
<body>
<p><a href="README.html#$section">Veldaran3 trainer: $section</a></p>
</body>
</html>
PAGE
done
