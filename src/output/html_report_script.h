// The style sheet and the drawing script that every HTML report carries inside itself, so that the
// page needs no other file. The script draws each series' plots as SVG from its data-plot numbers.
#pragma once

// Colours are the Okabe-Ito palette, safe for the common kinds of colour blindness; the models
// keep one colour and one dash pattern each (Random blue solid, Perseveration orange dashed,
// Alternation green dotted), as in the plot library's pictures.
inline constexpr const char* HtmlReportStyle = R"CSS(
body{font-family:"DejaVu Sans",Verdana,Arial,sans-serif;font-size:14px;color:#222;margin:0 auto;max-width:1180px;padding:0 16px 40px}
h1{font-size:22px;margin:18px 0 8px}h2{font-size:18px;margin:22px 0 8px;border-bottom:1px solid #ccc}
h3{font-size:15px;margin:14px 0 6px}
table{border-collapse:collapse;margin:6px 0 10px}td,th{padding:2px 8px;border:1px solid #ddd;text-align:right}
th{background:#f3f3f3}td.l,th.l{text-align:left}table.kv td{text-align:left}
td.na,tr.na td{color:#8a4b00;background:#fff7e6;text-align:left}
tr.out td.r{font-weight:bold;color:#D55E00}tr.best td{font-weight:bold}
.series{content-visibility:auto;contain-intrinsic-size:auto 900px;border-top:2px solid #0072B2;margin-top:18px}
.series.left{border-top-color:#D55E00}
.plots{display:flex;flex-wrap:wrap;gap:10px;min-height:20px}.plots svg{background:#fff}
.tables{display:flex;flex-wrap:wrap;gap:18px;align-items:flex-start}
ol.toc{columns:4 220px;font-size:13px;margin:4px 0}ol.toc li.left a{color:#D55E00}
figure{margin:10px 0}figure img{width:900px;max-width:100%;border:1px solid #ddd}figcaption{font-size:13px;color:#444}
.note{color:#555;font-size:13px}
text.tk{font-size:11px;fill:#333}text.al{font-size:12px;fill:#222}text.tt{font-size:13px;font-weight:bold;fill:#222}
text.lg{font-size:11px;fill:#222}
)CSS";

// One function scope holds everything, so no name leaks into the page. EAGER_SECTIONS is declared
// nowhere in it and must be replaced by a number first, or the script stops there and draws
// nothing. draw() may reach a section three ways (at once, on scrolling near, before printing), so
// data-done lets only the first one draw. frame() sets up axes and scales for each plot and
// returns X and Y, which turn data values into pixels. Axis example: values from 0 to 1 are padded
// by span() to -0.06 and 1.06; nice() then picks step 0.5 and the axis runs from -0.5 to 1.5.
inline constexpr const char* HtmlReportScript = R"JS(
(function(){
'use strict';
var NS='http://www.w3.org/2000/svg';
var MC=['#0072B2','#E69F00','#009E73'],MD=['','7 4','2 3'],MN=['Random','Perseveration','Alternation'];
var SKY='#56B4E9',VER='#D55E00',INK='#222222';
function E(t,a,p){var e=document.createElementNS(NS,t);for(var k in a)e.setAttribute(k,a[k]);if(p)p.appendChild(e);return e;}
function T(p,x,y,s,a){var e=E('text',a||{},p);e.setAttribute('x',x);e.setAttribute('y',y);e.textContent=s;return e;}
function fin(v){return typeof v==='number'&&isFinite(v);}
function nice(lo,hi){if(!(hi>lo)){lo-=0.5;hi+=0.5;}var s=(hi-lo)/5,st=Math.pow(10,Math.floor(Math.log10(s))),f=s/st;
 st*=f>5?10:f>2?5:f>1?2:1;var a=Math.floor(lo/st+1e-9)*st,b=Math.ceil(hi/st-1e-9)*st,t=[];
 for(var v=a;v<=b+st*1e-6;v+=st)t.push(Math.abs(v)<st*1e-6?0:v);return {lo:a,hi:b,t:t,st:st};}
function tick(v,st){return v.toFixed(Math.max(0,-Math.floor(Math.log10(st)+1e-9)));}
function span(list){var lo=Infinity,hi=-Infinity;list.forEach(function(v){if(fin(v)){lo=Math.min(lo,v);hi=Math.max(hi,v);}});
 if(lo>hi){lo=0;hi=1;}var p=(hi-lo)*0.06;return [lo-p,hi+p];}
function circle(p,x,y,c){return E('circle',{cx:x,cy:y,r:3.6,fill:c,stroke:'#fff','stroke-width':0.8},p);}
function triangle(p,x,y,c){return E('path',{d:'M'+x+' '+(y-5.5)+'L'+(x+5)+' '+(y+3.5)+'L'+(x-5)+' '+(y+3.5)+'Z',fill:c,stroke:'#000','stroke-width':0.6},p);}
function lineKey(j){return function(p,x,y){E('line',{x1:x-8,x2:x+8,y1:y,y2:y,stroke:MC[j],'stroke-width':2,'stroke-dasharray':MD[j]},p);};}
function frame(h,o){
 var W=o.w||370,rows=Math.ceil(o.legend.length/2),L=54,R=12,Tp=24,B=42+16*rows,H=(o.h||230)+16*rows;
 var yr=nice(o.y[0],o.y[1]);
 var svg=E('svg',{width:W,height:H,viewBox:'0 0 '+W+' '+H,role:'img','aria-label':o.title});
 var X=function(v){return L+(v-o.x0)/(o.x1-o.x0)*(W-L-R);},Y=function(v){return H-B-(v-yr.lo)/(yr.hi-yr.lo)*(H-B-Tp);};
 E('rect',{x:L,y:Tp,width:W-L-R,height:H-B-Tp,fill:'#fff',stroke:'#999'},svg);
 yr.t.forEach(function(v){E('line',{x1:L,x2:W-R,y1:Y(v),y2:Y(v),stroke:v===0?'#999':'#e6e6e6'},svg);
  T(svg,L-4,Y(v)+4,tick(v,yr.st),{'text-anchor':'end','class':'tk'});});
 o.xt.forEach(function(v,i){E('line',{x1:X(v),x2:X(v),y1:H-B,y2:H-B+4,stroke:'#999'},svg);
  T(svg,X(v),H-B+15,o.xn?o.xn[i]:String(v),{'text-anchor':'middle','class':'tk'});});
 T(svg,(L+W-R)/2,H-B+31,o.xl,{'text-anchor':'middle','class':'al'});
 var my=(Tp+H-B)/2;T(svg,13,my,o.yl,{'text-anchor':'middle','class':'al',transform:'rotate(-90 13 '+my+')'});
 T(svg,L,16,o.title,{'class':'tt'});
 o.legend.forEach(function(g,i){var lx=L+(i%2)*((W-L-R)/2),ly=H-B+50+16*Math.floor(i/2);g[0](svg,lx+9,ly-4);
  T(svg,lx+22,ly,g[1],{'class':'lg'});});
 h.appendChild(svg);return {svg:svg,X:X,Y:Y,yr:yr};}
function lags(n){var t=[];for(var i=1;i<=n;i++)t.push(i);return t;}
function lagTicks(n){if(n<=12)return lags(n);var st=[2,5,10,20,50,100,200,500,1000,2000,5000,10000].find(function(s){return n/s<=12;})||20000;
 var t=[1];for(var v=st;v<=n;v+=st)t.push(v);return t;}
function lagPlot(h,d){
 var n=d.n,xs=Math.max(d.x,1),all=[0];for(var i=0;i<n;i++)all.push(d.r[i],d.lo[i],d.hi[i],d.md[i]);
 var f=frame(h,{x0:0.5,x1:xs+0.5,xt:lagTicks(xs),xl:'Lag (base intervals)',y:span(all),yl:'Correlation r',
  title:'Lag correlations against shuffled copies',legend:[
  [function(p,x,y){circle(p,x,y,MC[0]);},'r, observed'],
  [function(p,x,y){triangle(p,x,y,VER);},'r outside the band'],
  [function(p,x,y){E('rect',{x:x-8,y:y-5,width:16,height:10,fill:SKY,'fill-opacity':0.45},p);},'2.5\u201397.5 % of shuffles'],
  [function(p,x,y){E('line',{x1:x-8,x2:x+8,y1:y,y2:y,stroke:INK,'stroke-dasharray':'4 3'},p);},'median of shuffles']]});
 var X=f.X,Y=f.Y,s=f.svg;
 if(n<xs){var x0=X(Math.max(n,0)+0.5);E('rect',{x:x0,y:Y(f.yr.hi),width:X(xs+0.5)-x0,height:Y(f.yr.lo)-Y(f.yr.hi),fill:'#eeeeee'},s);
  T(s,(x0+X(xs+0.5))/2,Y(f.yr.hi)+14,'not tested',{'text-anchor':'middle','class':'tk'});}
 if(n>=1){var up=[],dn=[];
  if(n===1){up=[[0.75,d.hi[0]],[1.25,d.hi[0]]];dn=[[0.75,d.lo[0]],[1.25,d.lo[0]]];}
  else for(i=0;i<n;i++){up.push([i+1,d.hi[i]]);dn.push([i+1,d.lo[i]]);}
  var pts=up.concat(dn.reverse()).map(function(q){return X(q[0])+','+Y(q[1]);}).join(' ');
  E('polygon',{points:pts,fill:SKY,'fill-opacity':0.45,stroke:'none'},s);
  E('polyline',{points:lags(n).map(function(k){return X(k)+','+Y(d.md[k-1]);}).join(' '),fill:'none',stroke:INK,'stroke-dasharray':'4 3'},s);
  for(i=0;i<n;i++){if(!fin(d.r[i]))continue;var out=d.r[i]<d.lo[i]||d.r[i]>d.hi[i];
   if(out)triangle(s,X(i+1),Y(d.r[i]),VER);else circle(s,X(i+1),Y(d.r[i]),MC[0]);}}
}
function modelPlot(h,title,xl,yl,obs,models){
 var n=obs.length,all=[0].concat(obs);models.forEach(function(m){all=all.concat(m);});
 var leg=[[function(p,x,y){circle(p,x,y,INK);},'observed']];for(var j=0;j<3;j++)leg.push([lineKey(j),MN[j]]);
 var f=frame(h,{x0:0.5,x1:n+0.5,xt:lags(n),xl:xl,y:span(all),yl:yl,title:title,legend:leg});
 models.forEach(function(m,j){E('polyline',{points:m.map(function(v,k){return f.X(k+1)+','+f.Y(v);}).join(' '),fill:'none',
  stroke:MC[j],'stroke-width':2,'stroke-dasharray':MD[j]},f.svg);});
 obs.forEach(function(v,k){if(fin(v))circle(f.svg,f.X(k+1),f.Y(v),INK);});
}
function rmsdPlot(h,d){
 var all=[0];d.rm.forEach(function(m){all=all.concat(m);});var top=span(all)[1];
 var leg=[];for(var j=0;j<3;j++)leg.push([(function(j){return function(p,x,y){E('rect',{x:x-7,y:y-5,width:14,height:10,fill:MC[j]},p);};})(j),MN[j]]);
 var f=frame(h,{x0:0.5,x1:3.5,xt:[1,2,3],xn:['RMSD C','RMSD U','RMSD total'],xl:'Fit measure',y:[0,top],
  yl:'RMSD (dimensionless)',title:'Model fit: best is '+d.b.map(function(j){return MN[j];}).join(' = '),legend:leg});
 var bw=(f.X(1.25)-f.X(1));
 for(var g=0;g<3;g++)for(j=0;j<3;j++){var v=d.rm[j][g];if(!fin(v))continue;var x=f.X(g+1+(j-1)*0.26)-bw/2;
  E('rect',{x:x,y:f.Y(v),width:bw,height:Math.max(f.Y(0)-f.Y(v),0.5),fill:MC[j],stroke:(g===2&&d.b.indexOf(j)>=0)?'#000':'none','stroke-width':1.5},f.svg);}
}
function draw(h){if(h.getAttribute('data-done'))return;h.setAttribute('data-done','1');
 var d=JSON.parse(h.getAttribute('data-plot'));
 if(d.t==='lag')lagPlot(h,d);
 else if(d.t==='par'){modelPlot(h,'Autocorrelations','Lag (bins)','Autocorrelation',d.r,d.e);
  modelPlot(h,'Run values','Run length (bins)','Run value (proportion)',d.u,d.ue);rmsdPlot(h,d);}}
var hs=[].slice.call(document.querySelectorAll('div.plots[data-plot]')),eager=EAGER_SECTIONS;
hs.slice(0,eager).forEach(draw);
if('IntersectionObserver' in window){var io=new IntersectionObserver(function(es){es.forEach(function(e){
 if(e.isIntersecting){draw(e.target);io.unobserve(e.target);}});},{rootMargin:'800px'});
 hs.slice(eager).forEach(function(h){io.observe(h);});}
else hs.forEach(draw);
window.addEventListener('beforeprint',function(){hs.forEach(draw);});
})();
)JS";

// What a page with shuffled copies' bands adds to the script: the band plot, placed before
// draw(), and the branch of draw() that calls it, after the lag plot's. A page without bands
// carries the script above unchanged.
inline constexpr const char* HtmlBandPlotScript = R"JS(function bandPlot(h,d){
 var n=d.r.length,all=[0],i;for(i=0;i<n;i++)all.push(d.r[i],d.lo[i],d.hi[i],d.md[i]);
 var f=frame(h,{x0:0.5,x1:n+0.5,xt:lags(n),xn:d.xn,xl:d.xl,y:span(all),yl:d.yl,title:d.ti,legend:[
  [function(p,x,y){circle(p,x,y,MC[0]);},'observed'],
  [function(p,x,y){triangle(p,x,y,VER);},'outside the band'],
  [function(p,x,y){E('rect',{x:x-8,y:y-5,width:16,height:10,fill:SKY,'fill-opacity':0.45},p);},'2.5\u201397.5 % of the copies'],
  [function(p,x,y){E('line',{x1:x-8,x2:x+8,y1:y,y2:y,stroke:INK,'stroke-dasharray':'4 3'},p);},'median of the copies']]});
 var X=f.X,Y=f.Y,s=f.svg;
 for(i=0;i<n;i++){if(!fin(d.lo[i])||!fin(d.hi[i]))continue;var a=X(i+0.7),b=X(i+1.3);
  E('rect',{x:a,y:Y(d.hi[i]),width:b-a,height:Math.max(Y(d.lo[i])-Y(d.hi[i]),1),fill:SKY,'fill-opacity':0.45},s);
  if(fin(d.md[i]))E('line',{x1:a,x2:b,y1:Y(d.md[i]),y2:Y(d.md[i]),stroke:INK,'stroke-dasharray':'4 3'},s);}
 for(i=0;i<n;i++){if(!fin(d.r[i]))continue;var out=fin(d.lo[i])&&fin(d.hi[i])&&(d.r[i]<d.lo[i]||d.r[i]>d.hi[i]);
  if(out)triangle(s,X(i+1),Y(d.r[i]),VER);else circle(s,X(i+1),Y(d.r[i]),MC[0]);}
}
)JS";
// The text opens with else, so it is valid only directly behind the lag branch's complete
// statement, with the par branch following. The band plot function uses frame(), span() and
// lags(), which are local to the script's outer function, so it has to be inserted inside that
// function as well. d.p is a list because one section can hold several band plots: the entropy
// section writes one and the parameters section two, and each adds its own SVG to the same div. A
// position without finite bounds gets no box, yet a finite observed value there is still drawn, as
// a plain circle.
inline constexpr const char* HtmlBandPlotCall = R"JS(
 else if(d.t==='bands')d.p.forEach(function(q){bandPlot(h,q);});)JS";
