# One section of a scenario's settings file, shared by both end-to-end
# libraries: the defaults $2, each replaced by the line of $3 with its key,
# then the lines of $3 with keys of their own.
e2e_section() {
  echo "[$1]"
  # Through the environment: awk -v would turn the backslashes of paths into
  # escapes.
  E2E_OVERRIDES=$3 awk -F= '
    BEGIN { n = split(ENVIRON["E2E_OVERRIDES"], lines, "\n"); for (i = 1; i <= n; i++) if (lines[i] != "") {
              split(lines[i], pair, "="); value[pair[1]] = lines[i]; order[++count] = pair[1] } }
    { if ($1 in value) { print value[$1]; used[$1] = 1 } else print }
    END { for (i = 1; i <= count; i++) if (!(order[i] in used)) print value[order[i]] }' <<<"$2"
}
