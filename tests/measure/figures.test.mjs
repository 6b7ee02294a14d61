// figures.test.mjs -- the measure scripts' arithmetic: medians, figures rounded as C's printf
// rounds them, and CPU ticks and counts read from /proc's lines
//   node --test tests/measure/figures.test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { median, medianText, plain, ratio, statusField, ticksOfStat,
         toPlaces } from '../../scripts/lib/figures.mjs';

test('the median is the middle figure, or the mean of the two in the middle, in any order', () => {
  for (const [figures, middle] of [[[7], 7], [[3, 1, 2], 2], [[4, 1, 3, 2], 2.5],
                                   [[10, 9, 100], 10], [[0.3, 0.25, 0.35, 0.3], 0.3]]) {
    assert.equal(median(figures), middle, figures.join(' '));
  }
});

test('a figure exactly halfway rounds to the even neighbour, as printf does; others as written',
     () => {
  for (const [x, places, text] of [[0.25, 1, '0.2'], [0.75, 1, '0.8'], [0.125, 2, '0.12'],
                                   [2.5, 0, '2'], [3.5, 0, '4'], [-0.25, 1, '-0.2'],
                                   [0.35, 1, '0.3'], [0.85, 1, '0.8'], [1.005, 2, '1.00'],
                                   [100.15, 2, '100.15'], [18.2, 1, '18.2'], [0, 2, '0.00']]) {
    assert.equal(toPlaces(x, places), text, `${x} to ${places}`);
  }
});

test('the median as the scripts print it: the middle as written, an even count\'s mean as awk',
     () => {
  assert.equal(medianText([0.05, 0, 0.1], 2), '0.05');
  assert.equal(medianText([12.3, 12.4], 1), '12.35');
  assert.equal(medianText([15344, 15652], 0), '15498');
  assert.equal(plain(123456.5), '123456');
  assert.equal(plain(1234567), '1234567');
});

test('a ratio to two places, with none where the divisor is nothing', () => {
  assert.equal(ratio(100.15, 0.25), '400.60');
  assert.equal(ratio(1, 8), '0.12');
  assert.equal(ratio(100.15, 0), '-');
});

test('CPU ticks are utime and stime, past a name with blanks and parentheses of its own', () => {
  const rest = 'S 1 2 3 0 -1 4194304 100 0 0 0 1234 56 0 0 20 0 3 0 500 1000 200';
  assert.equal(ticksOfStat(`4242 (kubra) ${rest}`), 1290);
  assert.equal(ticksOfStat(`4242 (a) b) (c ) ${rest}`), 1290);
});

test('a status field is its number, or nothing where the file has no such line', () => {
  const status = 'Name:\tkubra\nVmHWM:\t   15624 kB\nvoluntary_ctxt_switches:\t812\n' +
                 'nonvoluntary_ctxt_switches:\t3\n';
  assert.equal(statusField(status, 'VmHWM'), 15624);
  assert.equal(statusField(status, 'voluntary_ctxt_switches'), 812);
  assert.equal(statusField(status, 'VmSwap'), 0);
});
