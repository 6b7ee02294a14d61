// page.js -- the page around the game: the canvas, the keys, the pause, the speaker and its
// volume, the timers and the touch pad. Put before the build's own loader, in its scope, which
// the page's call of KubraGame (or KubraReplay) opens; the tests and measurements read it as
// window.kubraPage.
var kubraPage = window.kubraPage = (function () {
  'use strict';
  // For measurements, the page's start-up in performance marks: this script run, the wasm
  // instantiated, the first page presented, and the first picture's draw: begun, scaled, and put
  // on the canvas.
  performance.mark('kubra-script');
  var params = new URLSearchParams(location.search);
  var replaying = params.has('replay');
  // A replay in real time is steered by the player's keys; instant plays it at once, for tests.
  var steered = replaying && !params.has('instant');
  if (replaying) document.body.classList.add('replay');
  var canvas = document.getElementById('screen');
  var context = canvas.getContext('2d', { alpha: false });

  // Drawing: one animation frame at most is asked for, and only when there is news. The first
  // picture is drawn as soon as the game first waits, not in the next frame: then the frame
  // only shows it, without scaling it first.
  var drawAsked = false;
  function requestDraw() {
    if (kubraPage.firstPicture < 0 && !drawAsked) performance.mark('kubra-present');
    if (!drawAsked) {
      drawAsked = true;
      if (kubraPage.firstPicture < 0) queueMicrotask(frame);
      else requestAnimationFrame(frame);
    }
  }
  function frame() {
    drawAsked = false;
    if (kubraPage.firstPicture < 0) performance.mark('kubra-draw');
    sized();
    Module._kubra_draw(canvas.width, canvas.height);
  }
  function putPicture(pixels, width, height) {
    if (kubraPage.firstPicture < 0) performance.mark('kubra-scaled');
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    context.putImageData(new ImageData(bytes, width, height), 0, 0);
    // For measurements: when the first picture stood, and how long after a key each picture
    // that followed one did (event times and performance.now share the navigation's origin).
    var now = performance.now();
    if (kubraPage.firstPicture < 0) {
      kubraPage.firstPicture = now;
      performance.mark('kubra-picture');
      if (Module.onFirstPicture) Module.onFirstPicture();
    }
    if (keyTime >= 0) {
      kubraPage.keyToPicture.push(now - keyTime);
      if (kubraPage.keyToPicture.length > 1000) kubraPage.keyToPicture.shift();
      keyTime = -1;
    }
  }
  // The canvas covers its box in device pixels; the game lays its 4:3 frame out inside. It is
  // sized as it is drawn, so that the first picture reads the layout of the page's first frame
  // instead of making one of its own beforehand, and no frame before it resizes the canvas; once
  // the game runs, a box that changes size asks for a draw.
  function sized() {
    var box = canvas.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    var width = Math.max(1, Math.round(box.width * ratio));
    var height = Math.max(1, Math.round(box.height * ratio));
    if (width === canvas.width && height === canvas.height) return false;
    canvas.width = width;
    canvas.height = height;
    return true;
  }
  function fit() {
    if (Module.calledRun && sized()) requestDraw();
  }

  // The controls stand in a column in the bar beside the picture, in a row in the bar above
  // it, or in a row over the picture's corner when neither has room; there they fade once the
  // pointer has rested for 2 s, so that they hide none of the game while it plays. The
  // recording's actions and the sound's panel open beside them. Placed as the canvas box is
  // first laid out and each time it changes, never before.
  var control = document.getElementById('controls');
  var actions = document.getElementById('recording');
  var soundPanel = document.getElementById('sound');
  var controlMargin = 4;
  var restTimer = 0;
  // The size of the picture the game draws centred on the canvas, in the canvas's pixels
  // (framed); until its first picture, the whole canvas.
  var pictureFrame = null;
  function placeControl() {
    var box = canvas.getBoundingClientRect();
    var toBox = canvas.width > 0 ? box.width / canvas.width : 1;
    var frameWidth = pictureFrame ? pictureFrame.width * toBox : box.width;
    var frameHeight = pictureFrame ? pictureFrame.height * toBox : box.height;
    var beside = window.innerWidth - (box.left + (box.width + frameWidth) / 2);
    var above = box.top + (box.height - frameHeight) / 2;
    var size = document.getElementById('full-screen').offsetWidth;
    var column = beside >= size;
    var right = controlMargin;
    var top = controlMargin;
    if (column) right = Math.min(controlMargin, (beside - size) / 2);
    else if (above >= size) top = Math.min(controlMargin, (above - size) / 2);
    control.style.flexDirection = column ? 'column' : 'row-reverse';
    control.style.right = right + 'px';
    control.style.top = top + 'px';
    control.classList.toggle('over-picture', !column && above < size);
    [actions, soundPanel].forEach(function (panel) {
      panel.style.right = (column ? right + size + controlMargin : right) + 'px';
      panel.style.top = (column ? top : top + size + controlMargin) + 'px';
    });
  }
  function pointerMoved() {
    control.classList.remove('resting');
    clearTimeout(restTimer);
    restTimer = setTimeout(function () { control.classList.add('resting'); }, 2000);
  }
  window.addEventListener('pointermove', pointerMoved);
  window.addEventListener('pointerdown', pointerMoved);
  pointerMoved();

  function layout() {
    placeControl();
    fit();
  }
  new ResizeObserver(layout).observe(canvas);
  window.addEventListener('resize', layout);  // also when the zoom, and so the pixel ratio, changes

  // The wait point: a timer, ended early by a key or a change of pause.
  var wake = null;
  var timer = 0;
  function wakeUp() {
    if (wake) {
      var resolve = wake;
      wake = null;
      clearTimeout(timer);
      resolve();
    }
  }
  function sleep(ms) {
    return new Promise(function (resolve) {
      wake = resolve;
      timer = setTimeout(wakeUp, ms);
    });
  }

  // The player's settings (page_settings.js): the volume, the scale, and keys of one's own by
  // the physical key. A bad line is told on the console and ignored.
  var settingsText = kubraSettings.load();
  var settings = kubraSettings.read(settingsText);
  settings.bad.forEach(function (line) {
    console.warn('kubra-settings: ' + line + '; the line is ignored');
  });

  // The speaker: square waves on the audio clock, which starts with the first key or touch. Its
  // volume and the mute change only the gain: every tone keeps its time and length.
  var audio = null;
  var volume = null;
  var level = settings.volume === null ? 100 : settings.volume;
  var muted = false;
  var slider = document.getElementById('volume-level');
  var muteButton = document.getElementById('mute');
  function gain() {
    return muted ? 0 : 0.12 * level / 100;
  }
  function showLoudness() {
    if (volume) volume.gain.value = gain();
    slider.value = level;
    muteButton.textContent = muted ? 'Sound on (F9)' : 'Mute (F9)';
    document.getElementById('volume').classList.toggle('muted', muted || level === 0);
  }
  function toggleMute() {
    muted = !muted;
    showLoudness();
  }
  // The control's volume is kept in the settings' text, the rest of it as it was.
  slider.addEventListener('input', function () {
    level = Number(slider.value);
    settingsText = kubraSettings.withVolume(settingsText, level);
    kubraSettings.save(settingsText);
    showLoudness();
  });
  // The slider lets go of the keyboard, whose arrows are the game's.
  slider.addEventListener('change', function () { slider.blur(); });
  muteButton.addEventListener('click', toggleMute);
  showLoudness();
  var sounding = [];
  var lastEnd = -1;      // machine time at which the last tone ends
  var lastAudioEnd = 0;  // and the audio time at which it does
  var presents = [];     // see kubraPage.presents
  var tones = [];        // the tones the speaker was given, [hz, start, end]: as presents
  function startSound() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (audio || !Context || replaying) return;
    audio = new Context();
    volume = audio.createGain();
    volume.gain.value = gain();
    volume.connect(audio.destination);
    if (paused) audio.suspend();
  }
  function tone(hz, start, end, now) {
    tones.push([hz, start, end]);
    if (!replaying && tones.length > 100) tones.shift();
    if (!audio) return;
    // A little ahead of the audio clock, which moves on in blocks. A tone that starts as
    // the one before it ends (the game queues the next within its last period, and a
    // timer may be late by some milliseconds) follows it back to back.
    var begin = audio.currentTime + 0.02 + (start - now) / 1e6;
    if (start >= lastEnd && start - lastEnd < 10000 && lastAudioEnd >= audio.currentTime) {
      begin = lastAudioEnd;
    }
    var finish = begin + (end - start) / 1e6;
    lastEnd = end;
    lastAudioEnd = finish;
    if (2 * hz >= audio.sampleRate) return;  // above what the audio rate can play: silent
    var oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = hz;
    oscillator.connect(volume);
    oscillator.start(begin);
    oscillator.stop(finish);
    sounding.push(oscillator);
    oscillator.onended = function () {
      sounding.splice(sounding.indexOf(oscillator), 1);
    };
  }
  function silence() {
    sounding.forEach(function (oscillator) { oscillator.stop(); });
    sounding = [];
    lastEnd = -1;
  }
  function pauseSound(on) {
    if (audio) {
      if (on) audio.suspend(); else audio.resume();
    }
  }

  // Keys: every key goes to the game; those it uses do nothing else on the page. Keys with
  // Ctrl, Alt or the system key stay the browser's. F9 is the page's own, the mute, as in the
  // window; a key of one's own gives the game the key it stands for, but steers no replay.
  var gameKeys = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', ' ', 'Enter', 'Tab',
                  'Backspace', 'Escape', 'Home', 'End', 'PageUp', 'PageDown'];
  var controls = { ' ': 0, ArrowRight: 1, ArrowLeft: 2, Escape: 3 };
  function press(code, key) {
    startSound();
    if (steered && Module.calledRun && key in controls) {
      Module._kubra_control(controls[key]);
      wakeUp();
    }
    if (!replaying && Module.calledRun) {
      Module.ccall('kubra_key', null, ['string', 'string'], [code, key]);
      wakeUp();
    }
  }
  var keyTime = -1;
  window.addEventListener('keydown', function (event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    if (event.code === 'F9') {
      event.preventDefault();
      startSound();
      if (!event.repeat) toggleMute();
      return;
    }
    keyTime = event.timeStamp;
    var bound = replaying ? null : settings.keys[event.code];
    if (bound) {
      event.preventDefault();
      press(bound[0], bound[1]);
      return;
    }
    if (gameKeys.indexOf(event.key) >= 0 || event.code.indexOf('Numpad') === 0) {
      event.preventDefault();
    }
    press(event.code, event.key);
  });

  // Pause while the page is hidden or without the focus.
  var paused = false;
  function checkPause(event) {
    var now = document.hidden || !document.hasFocus() || (event && event.type === 'blur');
    if (now !== paused && !replaying && Module.calledRun) {
      paused = now;
      Module._kubra_pause(paused ? 1 : 0);
      wakeUp();
    }
  }
  window.addEventListener('blur', checkPause);
  window.addEventListener('focus', checkPause);
  document.addEventListener('visibilitychange', checkPause);

  // Full screen by a double-click or the small control.
  function fullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen();
  }
  canvas.addEventListener('dblclick', fullScreen);
  control.addEventListener('click', fullScreen);
  canvas.addEventListener('pointerdown', startSound);

  // The game's recording, every game's: downloaded as a key script, or put in a link to the
  // page's replay, compressed when long (replay=z:, raw deflate in URL-safe base64).
  function recording() {
    // Called straight, not through ccall, which waits for the game's sleep to end.
    return Module.calledRun ? UTF8ToString(Module._kubra_recording()) : '';
  }
  function download() {
    var pad = function (n) { return String(n).padStart(2, '0'); };
    var d = new Date();
    var name = 'kubra-' + d.getFullYear() + '-' + pad(d.getMonth() + 1) + '-' + pad(d.getDate()) +
        '-' + pad(d.getHours()) + pad(d.getMinutes()) + pad(d.getSeconds()) + '.keys';
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([recording()], { type: 'text/plain' }));
    link.download = name;
    link.click();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
    return name;
  }
  var longestPlainLink = 1500;
  function replayLink(script) {
    var text = script === undefined ? recording() : script;
    // kubra.html has no replay inside: the link goes to the page beside it that has.
    var base = location.href.split(/[?#]/)[0].replace(/kubra\.html$/, 'index.html');
    if (text.length <= longestPlainLink) {
      return Promise.resolve(base + '?replay=' + encodeURIComponent(text));
    }
    var stream = new Blob([text]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    return new Response(stream).arrayBuffer().then(function (buffer) {
      var bytes = new Uint8Array(buffer);
      var binary = '';
      for (var i = 0; i < bytes.length; i++) binary += String.fromCharCode(bytes[i]);
      var base64 = btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
      return base + '?replay=z:' + base64;
    });
  }
  function copyLink() {
    return replayLink().then(function (link) {
      return navigator.clipboard.writeText(link).then(function () { return link; },
                                                      function () { prompt('Replay link', link); });
    });
  }
  // The script a replay link holds, inflated before the replay starts.
  function linkedScript(value) {
    if (value === null || value.indexOf('z:') !== 0) return Promise.resolve(value);
    var binary = atob(value.slice(2).replace(/-/g, '+').replace(/_/g, '/'));
    var bytes = Uint8Array.from(binary, function (c) { return c.charCodeAt(0); });
    var stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    return new Response(stream).text().catch(function () { return value; });
  }
  var replayScript = null;
  // The recording's actions and the sound's panel open beside the controls, one at a time.
  function openPanel(name) {
    var open = !document.body.classList.contains(name);
    document.body.classList.remove('recording-open', 'sound-open');
    document.body.classList.toggle(name, open);
  }
  document.getElementById('record').addEventListener('click', function () {
    openPanel('recording-open');
  });
  document.getElementById('volume').addEventListener('click', function () {
    openPanel('sound-open');
  });
  document.getElementById('download').addEventListener('click', download);
  document.getElementById('copy-link').addEventListener('click', copyLink);

  // The line under the picture in a replay.
  function replayLine(text) {
    var line = document.getElementById('replay-line');
    if (!line) {
      line = document.createElement('p');
      line.id = 'replay-line';
      canvas.after(line);
    }
    line.textContent = text;
  }

  // The touch pad, on a screen with touch and no fine pointer: its buttons are keys.
  if (window.matchMedia('(pointer: coarse)').matches &&
      !window.matchMedia('(any-pointer: fine)').matches) {
    document.body.classList.add('touch');
  }
  Array.prototype.forEach.call(document.querySelectorAll('#pad button'), function (button) {
    button.addEventListener('pointerdown', function (event) {
      event.preventDefault();
      press(button.dataset.code, button.dataset.key);
    });
  });

  // How the picture fills the canvas, by a word of the game's: sharp (the default), integer or
  // square. Taken from the address, else from the settings; a word the game does not know
  // changes nothing.
  function setScale(word) {
    if (word !== null && !Module.ccall('kubra_scale', 'number', ['string'], [word])) {
      console.warn('Kubra: no scale called ' + JSON.stringify(word) + '; sharp, integer or square');
    }
  }

  // main is called here rather than by the loader, whose call ends, once main first waits and
  // Asyncify returns from it, in an exit that throws (about 1.5 ms before the first picture).
  // Nothing is lost: the page's runtime never exits.
  Module.noInitialRun = true;
  Module.onRuntimeInitialized = function () {
    performance.mark('kubra-runtime');
    setScale(params.has('scale') ? params.get('scale') : settings.scale);
    linkedScript(params.get('replay')).then(function (script) {
      replayScript = script;
      checkPause();
      Module._main(0, 0);
    });
  };

  return {
    firstPicture: -1,
    keyToPicture: [],
    tones: tones,
    // The digests of the pages presented, the last hundred (all in a replay). The game tells
    // the last one only once its picture is put, or the next page comes: the reader asks for it.
    get presents() {
      if (Module.calledRun) Module._kubra_tell_digest();
      return presents;
    },
    replayError: null,
    // For tests: the volume, the mute, and the gain the speaker has (null before the sound starts).
    loudness: function () {
      return { level: level, muted: muted, gain: volume && volume.gain.value };
    },
    replayVerdict: null,
    sleep: sleep,
    requestDraw: requestDraw,
    framed: function (width, height) {
      pictureFrame = { width: width, height: height };
      placeControl();
    },
    putPicture: putPicture,
    tone: tone,
    silence: silence,
    pauseSound: pauseSound,
    runState: function (status) {
      document.body.dataset.run = status < 0 ? 'playing' : 'ended';
    },
    parameter: function (name) { return name === 'replay' ? replayScript : params.get(name); },
    oddParameter: function () {
      var seen = [];
      var odd = null;
      params.forEach(function (value, name) {
        if (odd === null && (seen.indexOf(name) >= 0 ||
                             ['replay', 'clock', 'instant', 'scale'].indexOf(name) < 0)) {
          odd = name;
        }
        seen.push(name);
      });
      return odd;
    },
    // The text in the module's memory, from malloc, for the machine to free; 0 for null.
    newString: function (text) {
      if (text === null) return 0;
      var size = lengthBytesUTF8(text) + 1;
      var out = _malloc(size);
      stringToUTF8(text, out, size);
      return out;
    },
    presented: function (digest) {
      presents.push(digest);
      if (!replaying && presents.length > 100) presents.shift();
    },
    replayDone: function (error, verdict) {
      kubraPage.replayError = error;
      kubraPage.replayVerdict = verdict;
      document.body.dataset.replay = 'done';
    },
    replayLine: replayLine,
    recording: recording,
    download: download,
    replayLink: replayLink
  };
})();
