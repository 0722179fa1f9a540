// The page's side of the browser build: the data folder kept in the browser's storage, links in a
// new tab, the sound woken by the player's touches, and a phone's keyboard for the game's typing. Linked with --js-library; the C++ side is
// platform/web/page.hpp.
mergeInto(LibraryManager.library, {
  // Every file of the kept folder is one localStorage item, "saucer-file:" + its path, holding its
  // bytes in base64. localStorage writes are synchronous, so a write is kept before the game's
  // call returns: a reload or a closed tab right after it loses nothing. A file its writer syncs
  // (the saved progress and its journal: many writes make one change, and the sync ends it) is kept
  // at each sync rather than at each write, so a change costs the browser one item written per
  // file rather than one per write: the browser holds off putting its storage on disk the more is
  // written, and a browser that is killed loses what it held off.
  $SaucerFiles__deps: ['$FS', '$PATH_FS', '$MEMFS'],
  $SaucerFiles: {
    prefix: 'saucer-file:',
    folder: null,   // the kept folder's absolute path, without a trailing slash
    failed: false,  // the browser refused a write once (full or forbidden storage): said once
    syncing: {},    // paths of the files whose writer syncs them: kept at each sync

    kept: function(path) {
      return SaucerFiles.folder !== null && path.indexOf(SaucerFiles.folder + '/') === 0;
    },
    encode: function(bytes) {
      var text = '';
      for (var i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(text);
    },
    decode: function(text) {
      var raw = atob(text);
      var bytes = new Uint8Array(raw.length);
      for (var i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
      return bytes;
    },
    // Saves the file at `path` as it is now; false if the browser would not keep it.
    save: function(path) {
      var bytes;
      try {
        bytes = FS.readFile(path, { encoding: 'binary' });
      } catch (e) {
        return true;  // gone already: nothing to keep
      }
      try {
        localStorage.setItem(SaucerFiles.prefix + path, SaucerFiles.encode(bytes));
      } catch (e) {
        if (!SaucerFiles.failed) err('saved data: the browser did not keep ' + path + ' (' + e + ')');
        SaucerFiles.failed = true;
        return false;
      }
      // The page hears of each kept file (its words follow the language file).
      if (Module['onFileKept']) {
        try { Module['onFileKept'](path); } catch (e) { err('the page failed on a kept file: ' + e); }
      }
      return true;
    },
    forget: function(path) {
      try { localStorage.removeItem(SaucerFiles.prefix + path); } catch (e) {}
    },
    // Every kept file at or below `path` (a file, or a folder that was renamed).
    below: function(path) {
      var out = [];
      for (var i = 0; i < localStorage.length; ++i) {
        var key = localStorage.key(i);
        if (key.indexOf(SaucerFiles.prefix) !== 0) continue;
        var p = key.substring(SaucerFiles.prefix.length);
        if (p === path || p.indexOf(path + '/') === 0) out.push(p);
      }
      return out;
    },
    saveTree: function(path) {
      var node;
      try { node = FS.lookupPath(path).node; } catch (e) { return true; }
      if (!FS.isDir(node.mode)) return SaucerFiles.save(path);
      var ok = true;
      FS.readdir(path).forEach(function(name) {
        if (name !== '.' && name !== '..') ok = SaucerFiles.saveTree(path + '/' + name) && ok;
      });
      return ok;
    },
    // Wraps the file system's writing calls so each change below the folder is saved before the
    // call returns; a change the browser would not keep fails as a full disk would.
    hook: function() {
      var write = FS.write, truncate = FS.truncate, rename = FS.rename, unlink = FS.unlink;
      var refuse = function() { throw new FS.ErrnoError({{{ cDefine('ENOSPC') }}}); };
      FS.write = function(stream) {
        var n = write.apply(FS, arguments);
        var p = stream.path;
        if (p && SaucerFiles.kept(p) && !SaucerFiles.syncing[p] && !SaucerFiles.save(p)) refuse();
        return n;
      };
      // A sync the browser would not keep fails as on a full disk: the writer's change fails there.
      MEMFS.ops_table.file.stream.fsync = function(stream) {
        var p = stream.path;
        if (!p || !SaucerFiles.kept(p)) return 0;
        SaucerFiles.syncing[p] = true;
        return SaucerFiles.save(p) ? 0 : -{{{ cDefine('ENOSPC') }}};
      };
      FS.truncate = function(path) {
        truncate.apply(FS, arguments);
        var p = typeof path == 'string' ? PATH_FS.resolve(path) : FS.getPath(path);
        if (SaucerFiles.kept(p) && !SaucerFiles.save(p)) refuse();
      };
      FS.rename = function(from, to) {
        rename.apply(FS, arguments);
        from = PATH_FS.resolve(from);
        to = PATH_FS.resolve(to);
        if (SaucerFiles.kept(to) && !SaucerFiles.saveTree(to)) refuse();
        if (SaucerFiles.kept(from)) SaucerFiles.below(from).forEach(SaucerFiles.forget);
      };
      FS.unlink = function(path) {
        unlink.apply(FS, arguments);
        var p = PATH_FS.resolve(path);
        if (SaucerFiles.kept(p)) SaucerFiles.forget(p);
      };
    },
  },

  saucer_keep_folder__deps: ['$SaucerFiles', '$FS', '$PATH', '$PATH_FS'],
  saucer_keep_folder: function(folderPtr) {
    var folder = PATH_FS.resolve(UTF8ToString(folderPtr)).replace(/\/+$/, '');
    FS.mkdirTree(folder);
    try {
      localStorage.length;
    } catch (e) {
      return 0;  // no storage for this page: the folder lives for this visit only
    }
    SaucerFiles.folder = folder;
    SaucerFiles.below(folder).forEach(function(path) {
      var bytes;
      try {
        bytes = SaucerFiles.decode(localStorage.getItem(SaucerFiles.prefix + path));
      } catch (e) {
        // Not base64 any more: the text comes back as the file's bytes, damaged data the game
        // sets aside as it does on the desktop, rather than vanishing.
        bytes = new TextEncoder().encode(String(localStorage.getItem(SaucerFiles.prefix + path)));
      }
      FS.mkdirTree(PATH.dirname(path));
      FS.writeFile(path, bytes);
    });
    SaucerFiles.hook();
    return 1;
  },

  saucer_open_tab: function(urlPtr) {
    var w = window.open(UTF8ToString(urlPtr), '_blank', 'noopener');
    return w === null ? 0 : 1;
  },

  // Browsers start the sound only from the player's gesture: every touch, click and key tries to
  // wake it (a tab that came back may have had it suspended), and a hidden tab stops it at once.
  // SDL's own browser sound code calls these two helpers of emscripten's library by name.
  saucer_keep_sound_awake__deps: ['$autoResumeAudioContext', '$dynCall'],
  saucer_keep_sound_awake: function() {
    var context = function() { return Module['SDL2'] && Module['SDL2'].audioContext; };
    var wake = function() {
      var ctx = context();
      if (ctx && ctx.state !== 'running' && document.visibilityState === 'visible') ctx.resume();
    };
    ['touchstart', 'touchend', 'pointerdown', 'pointerup', 'mousedown', 'keydown'].forEach(function(type) {
      document.addEventListener(type, wake, true);
    });
    document.addEventListener('visibilitychange', function() {
      var ctx = context();
      if (!ctx) return;
      if (document.visibilityState === 'hidden') ctx.suspend();
      else wake();
    });
  },
  // A phone raises its keyboard only for a focused text field of the page, so while the game takes
  // typed text a field out of sight (focusable, so not display:none) holds the focus. A desktop's
  // keys reach SDL's own listeners on the window as before: SDL takes each key press as text and
  // stops it there, so the field stays as it is. A phone's keyboard writes into the field instead;
  // the field always holds one placeholder character, so each change is text added after it, or
  // the placeholder erased (Backspace on an empty code). A word still being composed waits for its
  // end. Return and Escape come as keys, to SDL.
  $SaucerTyping: {
    placeholder: '_',
    field: null,
    wanted: false,

    make: function() {
      var field = document.createElement('input');
      field.type = 'text';
      field.id = 'saucer-typing';
      field.setAttribute('autocomplete', 'off');
      field.setAttribute('autocorrect', 'off');
      field.setAttribute('autocapitalize', 'off');
      field.setAttribute('spellcheck', 'false');
      field.setAttribute('aria-hidden', 'true');
      field.tabIndex = -1;
      // Out of sight, but there: 16 px, or a phone's browser zooms into it.
      field.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;opacity:0;border:0;padding:0;' +
                            'margin:0;font-size:16px;pointer-events:none;background:transparent;color:transparent';
      var reset = function() {
        field.value = SaucerTyping.placeholder;
        field.setSelectionRange(field.value.length, field.value.length);
      };
      var take = function() {
        var v = field.value, p = SaucerTyping.placeholder;
        if (v.indexOf(p) === 0) {
          var text = v.substring(p.length);
          // One character at a time: SDL's text event holds a few bytes only.
          Array.from(text).forEach(function(c) { ccall('saucer_typed_text', null, ['string'], [c]); });
        } else if (v.length < p.length) {
          ccall('saucer_typed_key', null, ['number'], [8]);
        }
        reset();
      };
      field.addEventListener('input', function(e) { if (!e.isComposing) take(); });
      field.addEventListener('compositionend', take);
      document.body.appendChild(field);
      reset();
      SaucerTyping.field = field;
      SaucerTyping.reset = reset;
      // A touch while the game still takes text brings the keyboard back if the browser took the
      // focus away; a phone raises it most surely from inside the touch's own handler.
      ['touchend', 'mouseup'].forEach(function(type) {
        document.addEventListener(type, function() {
          if (SaucerTyping.wanted && document.activeElement !== field) field.focus({ preventScroll: true });
        }, true);
      });
      return field;
    },
  },

  saucer_follow_typing__deps: ['$SaucerTyping'],
  saucer_follow_typing: function(on) {
    SaucerTyping.wanted = !!on;
    var field = SaucerTyping.field || (on ? SaucerTyping.make() : null);
    if (!field) return;
    if (on) {
      SaucerTyping.reset();
      field.focus({ preventScroll: true });
    } else if (document.activeElement === field) {
      field.blur();
    }
  },
});
