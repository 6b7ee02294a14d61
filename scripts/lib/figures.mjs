// figures.mjs -- the measure scripts' arithmetic: medians, ratios, numbers as they are printed,
// and the fields read from /proc

// A /proc/PID/stat line's utime and stime (its 14th and 15th fields), after the program's name
// in parentheses, which may hold blanks and parentheses of its own.
export function ticksOfStat(stat) {
  const fields = stat.slice(stat.lastIndexOf(') ') + 2).trim().split(/\s+/);
  return Number(fields[11]) + Number(fields[12]);
}

// A number field of a /proc status file ("VmHWM:   1234 kB" gives 1234).
export function statusField(status, field) {
  const line = new RegExp(`^${field}:\\s*(\\d+)`, 'm').exec(status);
  return line ? Number(line[1]) : 0;
}

// x to `places` places as C's printf writes it, and so awk: like toFixed, but where x lies
// exactly halfway (0.25 to one place), to the even neighbour ("0.2"), not away from zero.
export function toPlaces(x, places) {
  const [whole, fraction] = Math.abs(x).toFixed(100).split('.');  // every digit of x
  const kept = whole + fraction.slice(0, places);
  if (!/^50*$/.test(fraction.slice(places)) || Number(kept.at(-1)) % 2) return x.toFixed(places);
  const sign = x < 0 && /[1-9]/.test(kept) ? '-' : '';
  return sign + whole + (places ? '.' + fraction.slice(0, places) : '');
}

export const round = (x, places) => Number(toPlaces(x, places));

// The middle of the numbers, or the mean of the two in the middle.
export function median(xs) {
  const sorted = [...xs].sort((a, b) => a - b);
  const half = sorted.length >> 1;
  return sorted.length % 2 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2;
}

// a / b to two places, or "-" when b is 0.
export const ratio = (a, b) => (b === 0 ? '-' : toPlaces(a / b, 2));

// A number as awk prints one: a whole one whole, any other to six significant digits (%.6g),
// without trailing zeros; for the sizes measured here, from 0.001 to a million.
export function plain(x) {
  if (Number.isInteger(x)) return String(x);
  return String(Number(toPlaces(x, Math.max(0, 5 - Math.floor(Math.log10(Math.abs(x)))))));
}

// The median as the figures are written, `places` places: the middle one, or the mean of the
// two in the middle as awk prints a number.
export const medianText = (xs, places) =>
  (xs.length % 2 ? toPlaces(median(xs), places) : plain(median(xs)));

// A number to `places` places right-aligned in `width`, as printf's %WIDTH.PLACESf.
export const fixed = (x, width, places) => toPlaces(x, places).padStart(width);
