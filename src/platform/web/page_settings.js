// page_settings.js -- the player's settings in the page: the settings file's text, kept in the
// browser (localStorage 'kubra-settings'), its volume, its scale and its keys of one's own. Put before
// page.js, in the loader's scope, which reads it as kubraSettings.
//
// The lines are the desktop's (README, Settings): `volume = 0-100`, `scale = sharp|integer|square`
// (the page lays its picture out by it as the window does), `key KEY = up|down|left|right|enter|space|esc`. A key is
// bound by where it is on the keyboard: KeyboardEvent.code's name (KeyW, Numpad5, ShiftRight), a
// letter as SDL names its key (W), or SDL's scancode number, which is the USB keyboard's usage
// number that KeyboardEvent.code names too (26 is KeyW).
var kubraSettings = (function () {
  'use strict';
  var storageName = 'kubra-settings';
  // What each action gives the game: the code and key of the page's own key for it.
  var actions = {
    up: ['ArrowUp', 'ArrowUp'], down: ['ArrowDown', 'ArrowDown'],
    left: ['ArrowLeft', 'ArrowLeft'], right: ['ArrowRight', 'ArrowRight'],
    enter: ['Enter', 'Enter'], space: ['Space', ' '], esc: ['Escape', 'Escape'],
  };
  // The keys that keep their meaning, as in the window: the game's own, and the mute.
  var ownKeys = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Digit8', 'Digit2', 'Digit4',
                 'Digit6', 'Numpad8', 'Numpad2', 'Numpad4', 'Numpad6', 'Enter', 'NumpadEnter',
                 'Space', 'Escape', 'F9', 'F11'];
  // Scancode numbers and the codes of their keys. Ctrl, Alt and the system key are left out:
  // keys held with them stay the browser's.
  var codes = {};
  'ABCDEFGHIJKLMNOPQRSTUVWXYZ'.split('').forEach(function (c, i) { codes[4 + i] = 'Key' + c; });
  '1234567890'.split('').forEach(function (c, i) { codes[30 + i] = 'Digit' + c; });
  for (var f = 1; f <= 12; f++) codes[57 + f] = 'F' + f;
  '1234567890'.split('').forEach(function (c, i) { codes[89 + i] = 'Numpad' + c; });
  [[40, 'Enter'], [41, 'Escape'], [42, 'Backspace'], [43, 'Tab'], [44, 'Space'], [45, 'Minus'],
   [46, 'Equal'], [47, 'BracketLeft'], [48, 'BracketRight'], [49, 'Backslash'],
   [51, 'Semicolon'], [52, 'Quote'], [53, 'Backquote'], [54, 'Comma'], [55, 'Period'],
   [56, 'Slash'], [57, 'CapsLock'], [73, 'Insert'], [74, 'Home'], [75, 'PageUp'],
   [76, 'Delete'], [77, 'End'], [78, 'PageDown'], [79, 'ArrowRight'], [80, 'ArrowLeft'],
   [81, 'ArrowDown'], [82, 'ArrowUp'], [83, 'NumLock'], [84, 'NumpadDivide'],
   [85, 'NumpadMultiply'], [86, 'NumpadSubtract'], [87, 'NumpadAdd'], [88, 'NumpadEnter'],
   [99, 'NumpadDecimal'], [100, 'IntlBackslash'], [225, 'ShiftLeft'], [229, 'ShiftRight']]
    .forEach(function (pair) { codes[pair[0]] = pair[1]; });
  var known = Object.keys(codes).map(function (n) { return codes[n]; });

  function codeOf(name) {
    if (/^[0-9]+$/.test(name)) return codes[Number(name)] || null;
    if (/^[A-Za-z]$/.test(name)) return 'Key' + name.toUpperCase();
    return known.indexOf(name) >= 0 ? name : null;
  }

  // The text's volume (null when it gives none), its keys by code, and what is wrong with each
  // bad line, which is ignored: "line 3: ...".
  function read(text) {
    var settings = { volume: null, scale: null, keys: {}, bad: [] };
    text.split(/\r\n|\r|\n/).forEach(function (line, index) {
      var bad = function (what) { settings.bad.push('line ' + (index + 1) + ': ' + what); };
      var trimmed = line.trim();
      if (trimmed === '' || trimmed[0] === '#') return;
      var equals = trimmed.indexOf('=');
      if (equals < 0) return bad('no "=" in ' + JSON.stringify(trimmed));
      var name = trimmed.slice(0, equals).trim();
      var value = trimmed.slice(equals + 1).trim();
      if (name === 'volume') {
        if (!/^[0-9]+$/.test(value) || Number(value) > 100) {
          return bad('the volume is a whole number from 0 to 100, not ' + JSON.stringify(value));
        }
        if (settings.volume !== null) return bad('the volume is set twice');
        settings.volume = Number(value);
      } else if (name === 'scale') {
        if (['sharp', 'integer', 'square'].indexOf(value) < 0) {
          return bad('the scale is sharp|integer|square, not ' + JSON.stringify(value));
        }
        if (settings.scale !== null) return bad('the scale is set twice');
        settings.scale = value;
      } else if (/^key\s/.test(name)) {
        var key = name.slice(4).trim();
        var code = codeOf(key);
        if (!code) return bad('no key has the scancode ' + JSON.stringify(key));
        if (!actions.hasOwnProperty(value)) {
          return bad('a key stands for up, down, left, right, enter, space or esc, not ' +
                     JSON.stringify(value));
        }
        if (ownKeys.indexOf(code) >= 0) return bad(code + ' keeps its own meaning');
        if (settings.keys[code]) return bad(code + ' is bound twice');
        settings.keys[code] = actions[value];
      } else {
        bad('no setting is named ' + JSON.stringify(name) + ' (volume, scale, key SCANCODE)');
      }
    });
    return settings;
  }

  // The browser may keep nothing (storage turned off): then the page keeps nothing either.
  function load() {
    try {
      return localStorage.getItem(storageName) || '';
    } catch (error) {
      return '';
    }
  }
  function save(text) {
    try {
      localStorage.setItem(storageName, text);
    } catch (error) {
      // Kept for this visit only.
    }
  }

  // The text with its volume line set to `level`, in place, or added at the end.
  function withVolume(text, level) {
    var line = 'volume = ' + level;
    var pattern = /^[ \t]*volume[ \t]*=.*$/m;
    if (pattern.test(text)) return text.replace(pattern, line);
    return text + (text === '' || /[\r\n]$/.test(text) ? '' : '\n') + line + '\n';
  }

  return { read: read, load: load, save: save, withVolume: withVolume };
})();
