// The page's side of the game (joined to velmora.js before the compiled code): the command line,
// the store's folder in the browser's database, the back button, sound, photos, the loading bar
// and the goodbye screen. index.html holds the elements; this file holds the behaviour.
/* global Module, FS, IDBFS, addRunDependency, removeRunDependency */

// The page's address: ?script=NAME plays scripts/NAME.script (the automation runner, result on
// the console); ?args=... adds command-line arguments (space separated).
var velmoraParams = new URLSearchParams(location.search);
var velmoraScript = velmoraParams.get('script');

// SDL's audio asks for this to resume its context; browsers start every audio context
// suspended until the page is touched, so it resumes on the first touch, click or key.
var autoResumeAudioContext = function (ctx) {
  var resume = function () {
    if (ctx && ctx.state === 'suspended') ctx.resume();
    if (!ctx || ctx.state === 'running') {
      ['touchend', 'mousedown', 'keydown'].forEach(function (t) { document.removeEventListener(t, resume, true); });
    }
  };
  ['touchend', 'mousedown', 'keydown'].forEach(function (t) { document.addEventListener(t, resume, true); });
};

// SDL's audio calls back into the game through this, which this compiler's library lacks.
var dynCall = function (sig, ptr, args) { return wasmTable.get(ptr).apply(null, args || []); };

Module.canvas = document.getElementById('canvas');

// The frame is the canvas's size on the page; the zoom, the device's pixel ratio, gives the
// drawing its pixels (the game draws sharp on a phone's dense screen).
(function () {
  var ratio = window.devicePixelRatio || 1;
  var rect = Module.canvas.getBoundingClientRect();
  var w = Math.max(16, Math.round(rect.width));
  var h = Math.max(16, Math.round(rect.height));
  var args = ['--frame', w + 'x' + h, '--zoom', String(ratio), '--assets', '/assets'];
  if (velmoraScript) {
    // As the desktop's integration runs: fixed steps, a fixed seed, a store of this run only.
    args.push('--fixed-dt', '0.016666668', '--seed', '1', '--data-dir', '/run-data',
              '--screenshot-dir', '/shots', '--script', '/scripts/' + velmoraScript + '.script');
  } else {
    args.push('--data-dir', '/data');
  }
  var more = velmoraParams.get('args');
  if (more) args = args.concat(more.split(' ').filter(function (a) { return a.length; }));
  Module.arguments = args;
})();

// ---- The store: /data lives in IndexedDB -------------------------------------------------------
// Read once before the game starts; written back after every store write and whenever the page
// is hidden or left, because phones kill background tabs without warning.
var velmoraSync = { busy: false, again: false, done: 0 };

function velmoraSyncStore() {
  if (velmoraScript) return;
  if (velmoraSync.busy) { velmoraSync.again = true; return; }
  velmoraSync.busy = true;
  FS.syncfs(false, function (err) {
    velmoraSync.busy = false;
    if (err) console.error('velmora: the store could not be saved in the browser: ' + err);
    else velmoraSync.done++;
    if (velmoraSync.again) { velmoraSync.again = false; velmoraSyncStore(); }
  });
}

Module.velmoraStoreWritten = velmoraSyncStore;
Module.velmoraSyncState = velmoraSync;

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (velmoraScript) {
    FS.mkdir('/run-data');
    // The script and the ones it includes (paths relative to it), into /scripts as they lie.
    addRunDependency('velmora-script');
    var fetchScript = function (path) {
      return fetch('scripts/' + path).then(function (r) {
        if (!r.ok) throw new Error(path + ': HTTP ' + r.status);
        return r.text();
      }).then(function (text) {
        var dir = path.indexOf('/') >= 0 ? path.slice(0, path.lastIndexOf('/') + 1) : '';
        FS.mkdirTree('/scripts/' + dir);
        FS.writeFile('/scripts/' + path, text);
        var includes = [];
        text.split('\n').forEach(function (line) {
          var m = line.match(/^\s*include\s+(\S+)/);
          if (m) includes.push(fetchScript(dir + m[1]));
        });
        return Promise.all(includes);
      });
    };
    fetchScript(velmoraScript + '.script').then(function () {
      // The script's own arguments (`#! args ...` lines, as the desktop's test runner reads
      // them) go after the standard ones; the array is the one the program will be given.
      var text = FS.readFile('/scripts/' + velmoraScript + '.script', { encoding: 'utf8' });
      text.split('\n').forEach(function (line) {
        var m = line.match(/^#! args (.*)$/);
        if (m) m[1].split(' ').filter(function (a) { return a.length; }).forEach(function (a) { Module.arguments.push(a); });
      });
      removeRunDependency('velmora-script');
    }).catch(function (e) {
      console.error('velmora: script ' + velmoraScript + ' cannot be fetched: ' + e);
      console.log('velmora: exit 2');
    });
    return;
  }
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('velmora-store');
  FS.syncfs(true, function (err) {
    if (err) console.error('velmora: the saved store cannot be read from the browser: ' + err);
    removeRunDependency('velmora-store');
  });
});

document.addEventListener('visibilitychange', function () {
  var visible = document.visibilityState === 'visible';
  if (!visible) velmoraSyncStore();
  if (Module._velmora_page_visible && Module.calledRun) Module._velmora_page_visible(visible ? 1 : 0);
});
window.addEventListener('pagehide', velmoraSyncStore);

// ---- The back button: the browser's back is the game's back key --------------------------------
// One extra history entry is kept on top; going back from it calls the game's back key and puts
// it back, so a child's back swipe never leaves the page.
history.replaceState({ velmora: 'base' }, '');
history.pushState({ velmora: 'game' }, '');
window.addEventListener('popstate', function () {
  if (Module._velmora_back_key && Module.calledRun && !Module.velmoraGone) {
    Module._velmora_back_key();
    history.pushState({ velmora: 'game' }, '');
  }
});

// ---- Shake where there is no accelerometer: the S key (handled by the game's host) -------------
// On a phone, motion events need a permission some browsers ask for on a touch.
document.addEventListener('touchend', function askMotion() {
  document.removeEventListener('touchend', askMotion, true);
  if (window.DeviceMotionEvent && typeof DeviceMotionEvent.requestPermission === 'function') {
    DeviceMotionEvent.requestPermission().catch(function () {});
  }
}, true);

// ---- Photos ------------------------------------------------------------------------------------
// Shared with the picture where the browser can share files, else downloaded under its name.
Module.velmoraOffered = [];
Module.velmoraOfferPhoto = function (path) {
  var bytes = FS.readFile(path);
  var name = path.split('/').pop();
  var blob = new Blob([bytes], { type: 'image/png' });
  var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  var record = { name: name, bytes: bytes.length, width: view.getUint32(16), height: view.getUint32(20), how: '' };
  Module.velmoraOffered.push(record);
  var download = function () {
    record.how = 'download';
    var a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    setTimeout(function () { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
  };
  var file = typeof File === 'function' ? new File([blob], name, { type: 'image/png' }) : null;
  if (file && navigator.canShare && navigator.canShare({ files: [file] })) {
    record.how = 'share';
    navigator.share({ files: [file], title: 'Velmora' }).catch(function (e) {
      // Cancelled by the child is fine; anything else falls back to the download.
      if (!e || e.name !== 'AbortError') download();
    });
  } else {
    download();
  }
};

// ---- Loading bar and the end of the game ---------------------------------------------------------
Module.setStatus = function (text) {
  var bar = document.getElementById('loading-bar');
  var box = document.getElementById('loading');
  if (!bar || !box) return;
  var m = text && text.match(/\((\d+(\.\d+)?)\/(\d+)\)/);
  if (m) bar.style.width = (100 * parseFloat(m[1]) / parseInt(m[3], 10)).toFixed(1) + '%';
  if (!text) box.hidden = true;
};
Module.monitorRunDependencies = function (left) {
  if (left === 0) Module.setStatus('');
};

Module.velmoraEnded = function (code, gameEnded) {
  console.log('velmora: exit ' + code);
  Module.velmoraExitCode = code;
  velmoraSyncStore();
  if (gameEnded && !velmoraScript) {
    // A page cannot close itself: the game's goodbye instead.
    Module.velmoraGone = true;
    Module.canvas.hidden = true;
    document.getElementById('goodbye').hidden = false;
  }
};

Module.print = function (text) { console.log(text); };
Module.printErr = function (text) { console.error(text); };
